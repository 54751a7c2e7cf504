#pragma once
// The level controller and the authored level records, for scene data.

namespace sitecrew {

void registerLevelFlowTypes();

}  // namespace sitecrew
