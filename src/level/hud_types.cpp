#include "level/hud_types.h"

namespace sitecrew {

void registerHudTypes() {}

}  // namespace sitecrew
