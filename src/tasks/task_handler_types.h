#pragma once
// The vehicle task handler, its function caller, vehicle activation and the fader, for scene data.

namespace sitecrew {

void registerTaskHandlerTypes();

}  // namespace sitecrew
