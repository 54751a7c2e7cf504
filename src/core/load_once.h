#pragma once
// The load-once step every scene controller that needs save data (splash, main menu, player
// selection, level selection, gameplay) runs when it starts, so the save file is read once per
// run by whichever of them starts first.

namespace sitecrew {

// When GameManager.Initialized is false: a fresh default SaveData into SaveData::Instance,
// Trov_SaveLoad::LoadProgress(), Initialized = true. Returns true when it loaded, false when
// the run had loaded already.
bool RunLoadOnce();

}  // namespace sitecrew
