#include "menus/showroom_types.h"

namespace sitecrew {

void registerShowroomTypes() {}

}  // namespace sitecrew
