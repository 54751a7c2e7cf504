#include "level/level_flow_types.h"

namespace sitecrew {

void registerLevelFlowTypes() {}

}  // namespace sitecrew
