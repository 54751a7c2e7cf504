#include "materials/material_types.h"

namespace sitecrew {

void registerMaterialTypes() {}

}  // namespace sitecrew
