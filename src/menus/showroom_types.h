#pragma once
// Player selection, daily rewards and the small UI behaviours, for scene data.

namespace sitecrew {

void registerShowroomTypes();

}  // namespace sitecrew
