#pragma once
// The gameplay HUD registry and its small count-down, for scene data.

namespace sitecrew {

void registerHudTypes();

}  // namespace sitecrew
