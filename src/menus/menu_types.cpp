#include "menus/menu_types.h"

namespace sitecrew {

void registerMenuTypes() {}

}  // namespace sitecrew
