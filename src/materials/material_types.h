#pragma once
// Surface work patches and loose material handling, for scene data.

namespace sitecrew {

void registerMaterialTypes();

}  // namespace sitecrew
