#include "game_types.h"

namespace sitecrew {

void registerGameTypes() {}

}  // namespace sitecrew
