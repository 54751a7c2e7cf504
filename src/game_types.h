#pragma once
// The game's scene types: every subsystem's components, records and enumerations, registered
// with the scene-data registry, and the class-wide state each new run starts fresh.
namespace sitecrew {

void registerGameTypes();

}  // namespace sitecrew
