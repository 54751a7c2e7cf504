/*
 * Holds the state of the current run in file-level variables, which the App's started, stopping
 * and ending hooks set and clear, and tracks whether saves are failing at the moment.
 */
#include "core/game_run.h"

#include <optional>

#include "platform/app/app.h"

namespace sitecrew::GameRun {

namespace {

// Both refer to the App that set them and are cleared by its own hooks, so they never outlive
// it.
sc::App* gCurrent = nullptr;
const sc::App* gSaving = nullptr;
std::optional<SaveTarget> gTarget;
int gFailedSaves = 0;
bool gFailing = false;

}  // namespace

sc::App* current() {
    return gCurrent;
}

const SaveTarget* saveTarget() {
    // Points into gTarget itself, so the pointer must not be kept past the run's ending hook,
    // which empties it.
    return gTarget ? &*gTarget : nullptr;
}

int failedSaves() {
    return gFailedSaves;
}

bool noteFailedSave() {
    ++gFailedSaves;
    // Fail, fail, success, fail returns true, false, then true again, while the count reaches 3.
    const bool first = !gFailing;
    gFailing = true;
    return first;
}

void noteSavedAgain() {
    gFailing = false;
}

void install() {
    static const bool installed = [] {
        sc::App::RunHooks hooks;
        hooks.started = [](sc::App& app) {
            gCurrent = &app;
            gSaving = &app;
            gTarget = SaveTarget{app.application().persistentDataPath(), &app.log(), &app.trace()};
            gFailedSaves = 0;
            gFailing = false;
        };
        hooks.stopping = [](sc::App& app) {
            if (gCurrent == &app) gCurrent = nullptr;
        };
        hooks.ending = [](sc::App& app) {
            // An App that ends after another has started must leave the newer one's target alone.
            if (gSaving != &app) return;
            gSaving = nullptr;
            gTarget.reset();
        };
        sc::App::addRunHooks(std::move(hooks));
        return true;
    }();
    (void)installed;
}

}  // namespace sitecrew::GameRun
