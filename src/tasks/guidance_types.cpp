#include "tasks/guidance_types.h"

namespace sitecrew {

void registerGuidanceTypes() {}

}  // namespace sitecrew
