#pragma once
// The core's scene-visible types (the shared enumerations, the saved records) and its
// class-wide state: GameManager and SaveData::Instance start fresh with each run of the app.

namespace sitecrew {

void registerCoreTypes();

}  // namespace sitecrew
