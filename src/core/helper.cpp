/*
 * Implements the shared helpers: a recursive name search, a count-down that runs as a sequence,
 * and the grants. A grant fetches the current save record, gives up if there is none, changes it
 * in place and then saves, so what is written already holds the change.
 */
#include "core/helper.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "ads/trov_ads_manager.h"
#include "core/game_run.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "platform/app/app.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

// Tests the object before its children and finishes one child's subtree before the next: a match
// deep under the first child wins over a second child of the same name.
sc::SceneObject* findIn(sc::Transform& t, std::string_view name) {
    if (t.object().name() == name) return &t.object();
    for (sc::Transform* child : t.children())
        if (sc::SceneObject* found = findIn(*child, name)) return found;
    return nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or find would match at every step and the loop would
// never end.
std::string replaceAll(std::string text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The grants change the record in place; without one there is nothing to grant into.
SaveData* record() {
    return SaveData::Instance.get();
}

}  // namespace

sc::SceneObject* Helper::FindChildByName(sc::SceneObject& parent, std::string_view name) {
    return findIn(parent.transform(), name);
}

// 93784 seconds is 26 h 3 min 4 s and gives "2:3:4".
std::string Helper::countdownText(long long seconds) {
    // The hour, minute and second parts of the span; whole days are dropped.
    const long long h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void Helper::StartRealtimeCountdown(sc::Component& instance, sc::LocalTime countdownStartTime,
                                    float totalCountdownDurationInMinutes,
                                    std::string stringToConcat, sc::Handle<sc::Text> countdownUi,
                                    std::function<void()> onCountdownEnd) {
    instance.startSequence(RealtimeCountdown(countdownStartTime, totalCountdownDurationInMinutes,
                                             std::move(stringToConcat), std::move(countdownUi),
                                             std::move(onCountdownEnd)));
}

// The parameters are taken by value because the sequence outlives the call that starts it;
// references to the caller's objects could dangle after the first wait.
sc::Sequence Helper::RealtimeCountdown(sc::LocalTime countdownStartTime,
                                       float totalCountdownDurationInMinutes,
                                       std::string stringToConcat, sc::Handle<sc::Text> countdownUi,
                                       std::function<void()> onCountdownEnd) {
    sc::App* app = GameRun::current();
    // The clock is read once; from here the count-down only counts real-time seconds.
    const auto total =
        std::chrono::minutes(static_cast<long long>(std::trunc(totalCountdownDurationInMinutes)));
    const sc::LocalTime now = app ? app->clock().localNow() : countdownStartTime;
    // A duration of 2.9 minutes counts as 2, so a start 30 s ago leaves 120 - 30 = 90. A start
    // later than the local time leaves more than the full duration.
    long long remaining = (total - (now - countdownStartTime)).count();
    if (app) app->log().info(std::to_string(remaining) + " total seconds...");
    for (;;) {
        // Tested before the decrement: with 1 second left the text shows 0:0:0 for a second before
        // the callback runs. A span already over runs the callback at once and leaves the text
        // untouched.
        if (remaining <= 0) {
            if (onCountdownEnd) onCountdownEnd();
            co_return;
        }
        --remaining;
        if (countdownUi)
            countdownUi->setText(replaceAll(stringToConcat, "{0}", countdownText(remaining)));
        co_await sc::WaitRealSeconds{1};
    }
}

void Helper::RemoveAds() {
    SaveData* r = record();
    if (!r) return;
    // Set before the banner is hidden, since ShowBanner reads this flag to refuse new ones.
    r->RemoveAds = true;
    Trov_AdsManager::RemoveAdvertisements();
    Trov_SaveLoad::SaveProgress();
}

void Helper::UnlockAllLevels() {
    SaveData* r = record();
    if (!r) return;
    r->UnlockLevels = true;
    // Each level is overwritten with the total stored in the same record, so the totals must be in
    // place before this runs.
    r->RoadLevel = r->TotalRoadLevel;
    r->TunnelLevel = r->TotalTunnelLevel;
    r->HouseLevel = r->TotalHouseLevel;
    r->BridgeLevel = r->TotalBridgeLevel;
    r->RailwayLevel = r->RailwayModeLevel;
    r->SnowLevel = r->TotalSnowModeLevel;
    r->UnlockModes = true;
    Trov_SaveLoad::SaveProgress();
}

void Helper::UnlockAllPlayers() {
    SaveData* r = record();
    if (!r) return;
    for (PlayerStats& p : r->Players)
        p.Lock = false;
    Trov_SaveLoad::SaveProgress();
}

void Helper::UnlockAllModes() {
    SaveData* r = record();
    if (!r) return;
    r->UnlockModes = true;
    Trov_SaveLoad::SaveProgress();
}

void Helper::UnlockEverything() {
    SaveData* r = record();
    if (!r) return;
    // Set ahead of the four grants so that even the first save contains it.
    r->UnlockEverything = true;
    RemoveAds();
    UnlockAllPlayers();
    UnlockAllLevels();
    UnlockAllModes();
}

}  // namespace sitecrew
