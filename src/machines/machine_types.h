#pragma once
// The machine controllers, grab and release and the rotor, for scene data.

namespace sitecrew {

void registerMachineTypes();

}  // namespace sitecrew
