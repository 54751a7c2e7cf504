#pragma once
// The run of the app the game's static operations work in: GameManager finds the level controller
// in its scenes, Helper reads its clock, the ad facade its reachability; Trov_SaveLoad writes into
// its data folder. Each sc::App registers itself when it is made (the hook install() adds).
//
// As an App ends, current() turns null before its engine goes, so nothing reaches a half-torn
// engine from a component's onDestroy; the save target stays until the engine is gone, so such
// an onDestroy may still save.
#include <filesystem>

namespace sc {
class App;
class Log;
class Trace;
}  // namespace sc

namespace sitecrew::GameRun {

// The current run, or null (no App alive or the App ending: tools, benchmarks, bare engines).
sc::App* current();

// Where saves go: the run's data folder, log and trace. Null outside a run.
struct SaveTarget {
    std::filesystem::path dataFolder;
    sc::Log* log = nullptr;
    sc::Trace* trace = nullptr;
};
const SaveTarget* saveTarget();

// Saves of the current run that failed (counted by Trov_SaveLoad; back to 0 when a run starts).
// The runner's exit code reports them.
int failedSaves();
// Counts one; true for the first since the run started or since a save last worked.
bool noteFailedSave();
void noteSavedAgain();

// Installs the App hook, once per process (later calls do nothing). Every group's registration
// function that uses the run may call it; registerCoreTypes() does.
void install();

}  // namespace sitecrew::GameRun
