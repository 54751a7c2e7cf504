#pragma once
// Small operations the menus and the gameplay scene share: child lookup by name, a real-time
// count-down into a text, and the grants that remove ads or unlock levels, modes and vehicles in
// the save data (each grant saves). Static, main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"
#include "platform/services/wall_clock.h"

namespace sc {
class Component;
class SceneObject;
class Text;
}  // namespace sc

namespace sitecrew {

class Helper {
public:
    // The first object named exactly `name` in `parent`'s subtree, depth first, inactive ones
    // included, `parent` itself first; null when none.
    static sc::SceneObject* FindChildByName(sc::SceneObject& parent, std::string_view name);

    // Runs RealtimeCountdown as a timed sequence of `instance` (it ends with that object).
    static void StartRealtimeCountdown(sc::Component& instance, sc::LocalTime countdownStartTime,
                                       float totalCountdownDurationInMinutes,
                                       std::string stringToConcat, sc::Handle<sc::Text> countdownUi,
                                       std::function<void()> onCountdownEnd = {});
    // remaining = whole minutes of the duration - (local now - start), read once. Logs
    // "<seconds> total seconds...". Then each real-time second: at <= 0 whole seconds calls
    // onCountdownEnd and ends; else takes one second off and shows `stringToConcat` with {0}
    // replaced by "h:m:s" (unpadded, days dropped). With 90 s left the first text is 0:1:29.
    // The clock is the current run's (core/game_run.h); outside a run it reads as the start.
    // A text that is gone is skipped; the count-down still runs to its end.
    static sc::Sequence RealtimeCountdown(sc::LocalTime countdownStartTime,
                                          float totalCountdownDurationInMinutes,
                                          std::string stringToConcat,
                                          sc::Handle<sc::Text> countdownUi,
                                          std::function<void()> onCountdownEnd);
    // "h:m:s" of a number of seconds, as the count-down shows it.
    static std::string countdownText(long long seconds);

    // RemoveAds = true, the ad facade removes its ads, save.
    static void RemoveAds();
    // Every mode's level at its total, UnlockLevels and UnlockModes true, save.
    static void UnlockAllLevels();
    // Every saved vehicle unlocked, save.
    static void UnlockAllPlayers();
    // UnlockModes true, save.
    static void UnlockAllModes();
    // UnlockEverything true, then RemoveAds, UnlockAllPlayers, UnlockAllLevels, UnlockAllModes
    // (four saves).
    static void UnlockEverything();
};

}  // namespace sitecrew
