#pragma once
// The daily-rewards panel: one reward per 24 hours from a fixed row of day cards. The first
// unclaimed card is paid once at least one whole day (24 h, not a change of date) has passed
// since the last claim; until then the status line counts down, once per real-time second, to
// the next reward. Two days away still pay one card: days are never skipped. After the last card
// a claim pays the card at currentRewardDay again, every 24 h.
//
// The claimed flags and the time of the last claim live in SaveData::Instance->dailyRewardsData
// and are saved with every claim; the panel runs the load-once step (core/load_once.h) when it
// wakes before any menu controller has. "Now" is the local time of the run's wall clock
// (services/wall_clock.h), or debugNowTime with isDebug (a claim still stamps the real clock).
// The saved claim time is a local date-time, so a reward claimed at 10:00 is due again at 10:00
// on the player's clock after a change of daylight saving or of zone (23 or 25 hours later).
//
// What a claim pays, by the card's type:
//   COINS              the whole part of rewardAmount onto SaveData.Coins
//   PLAYER             the saved vehicle at playerIndexToUnlock unlocked
//   REMOVE_ADS         Helper::RemoveAds()
//   UNLOCK_EVERYTHING  Helper::UnlockEverything()
// A PLAYER card whose vehicle has no saved entry yet (the vehicle list is saved by the player
// selection) cannot be paid: the claim is refused with an error and the card stays due.
//
// A last-claim time that cannot be read is a damaged save: the check logs an error and offers no
// reward; nothing else of the save is touched.
//
// The panel ready to use is the prefab "DailyRewardsPanel" (content/prefabs): its root, named
// DailyRewardsPanel, carries this component and a canvas of its own (sorted above the menu's)
// and stays active, so its check runs when the menu loads; the window ("Panel") opens by itself
// when a reward is due. A menu button opens it with ShowDailyRewardsPanel(true).
#include <optional>
#include <string>
#include <vector>

#include "menus/trov_reward_item.h"
#include "platform/data/event_list.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/services/wall_clock.h"

namespace sc {
class Button;
class Text;
}  // namespace sc

namespace sitecrew {

class Trov_DailyRewards : public sc::Component {
public:
    static constexpr const char* kClaimText = "CLAIM YOUR REWARD!";
    static constexpr const char* kCountdownText = "COME BACK IN {0} FOR YOUR NEXT REWARD";
    static constexpr float kCountdownMinutes = 1440;

    bool isDebug = false;
    bool initOnEnable = true;
    std::vector<Trov_RewardItem> rewards;  // the day cards, in order
    sc::Color claimedColor = sc::Color::white();
    sc::Color unclaimedAvailableColor = sc::Color::white();
    sc::Handle<sc::SceneObject> debugPanel;
    sc::Handle<sc::SceneObject> dailyRewardsPanel;
    sc::Handle<sc::SceneObject> rewardCollectPanel;
    sc::Handle<sc::Text> timeDueText;
    sc::Handle<sc::Button> claimBtn;
    sc::EventList OnRewardClaim;  // raised after every claim
    int currentRewardDay = 0;     // the card a claim pays
    bool isRewardAvailable = false;
    sc::LocalTime debugNowTime{};  // the clock when the component wakes; the simulated "now"

    // Pays the current card, when a reward is available.
    void ClaimReward();
    // Re-checks and refreshes; then opens the panel when forceShow.
    void ShowDailyRewardsPanel(bool forceShow);
    void InitDailyRewards();
    // Debug: "now" one day later, then re-check and refresh.
    void AdvanceOneDay();

    void CheckForAvailebleReward();
    void UpdateUi();

    // Whether the saved record was loaded or made.
    bool hasRecord() const { return recordReady_; }

protected:
    void awake() override;
    void onEnable() override;

private:
    // Loads the claimed flags from the save, or makes and saves a new record; once, when it wakes
    // (running the load-once step when no save is loaded yet).
    void prepareRecord();
    void LocalLoadDailyRewardsData();
    void LocalSaveDailyRewardsData();
    void UpdateDailyRewardsCards();
    void ShowRewardCollectPanel();
    // Pays the card; false (with the error logged) when it cannot be paid.
    bool grant(const Trov_RewardItem& item);
    std::optional<sc::LocalTime> lastClaimTime() const;
    void setCardColor(std::size_t card, sc::Color c);

    bool recordReady_ = false;
};

}  // namespace sitecrew
