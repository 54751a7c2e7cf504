#pragma once
// Cutscenes, snow-mode functions, the guidance arrow, navigation line and camera shake, for scene
// data.

namespace sitecrew {

void registerGuidanceTypes();

}  // namespace sitecrew
