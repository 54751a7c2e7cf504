/*
 * Decides whether a daily reward is due, shows the result on the panel and pays the card when it
 * is claimed. Waking makes the saved record ready; a check then compares the clock with the last
 * claim, picks the first unclaimed card and sets isRewardAvailable, which UpdateUi and ClaimReward
 * rely on. A claim pays first, then marks the card and the record, saves, and only after that
 * tells the listeners. The claimed flags exist twice, on the cards and in SaveData, and are
 * matched by position.
 */
#include "menus/trov_daily_rewards.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "core/helper.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

// Points into the live save, so what ClaimReward writes through it is part of the progress saved
// next. Null when no save is loaded or it has no daily-rewards record yet; methods fetch it afresh
// instead of keeping it.
Trov_DailyRewardsSaveableData* savedRecord() {
    if (!SaveData::Instance || !SaveData::Instance->dailyRewardsData) return nullptr;
    return &*SaveData::Instance->dailyRewardsData;
}

template <class T>
T* childComponent(sc::SceneObject& parent, std::string_view name) {
    sc::SceneObject* child = Helper::FindChildByName(parent, name);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void Trov_DailyRewards::awake() {
    debugNowTime = engine().clock().localNow();
    prepareRecord();
}

void Trov_DailyRewards::onEnable() {
    if (initOnEnable) InitDailyRewards();
}

void Trov_DailyRewards::prepareRecord() {
    if (recordReady_) return;
    // The panel may wake before the menu's controller has started: the save is read once per
    // run by whichever needs it first.
    if (!SaveData::Instance) RunLoadOnce();
    // Without a save the ready flag stays false, so the next check tries again instead of doing
    // without a record for the rest of the run.
    if (!SaveData::Instance) return;
    recordReady_ = true;
    const Trov_DailyRewardsSaveableData* saved = savedRecord();
    // A record with an empty list counts as none and is replaced by a new one made from the cards.
    if (saved && !saved->rewards.empty())
        LocalLoadDailyRewardsData();
    else
        LocalSaveDailyRewardsData();
}

void Trov_DailyRewards::LocalLoadDailyRewardsData() {
    // Dereferenced without a test because prepareRecord calls this only after it has found a
    // record with entries.
    const Trov_DailyRewardsSaveableData& saved = *savedRecord();
    // Saved entries beyond the cards are ignored; cards beyond the entries keep their own flags.
    for (std::size_t k = 0; k < saved.rewards.size() && k < rewards.size(); ++k)
        rewards[k].claimed = saved.rewards[k].isClaimed;
}

void Trov_DailyRewards::LocalSaveDailyRewardsData() {
    Trov_DailyRewardsSaveableData record;
    for (const Trov_RewardItem& card : rewards)
        record.rewards.push_back({card.day, card.claimed});
    SaveData::Instance->dailyRewardsData = std::move(record);
    Trov_SaveLoad::SaveProgress();
}

std::optional<sc::LocalTime> Trov_DailyRewards::lastClaimTime() const {
    const Trov_DailyRewardsSaveableData* saved = savedRecord();
    if (!saved) return std::nullopt;
    return sc::WallClock::parse(saved->lastRewardClaimTime);
}

void Trov_DailyRewards::InitDailyRewards() {
    CheckForAvailebleReward();
    UpdateUi();
}

void Trov_DailyRewards::ShowDailyRewardsPanel(bool forceShow) {
    InitDailyRewards();
    if (forceShow && dailyRewardsPanel) dailyRewardsPanel->setActive(true);
}

void Trov_DailyRewards::AdvanceOneDay() {
    debugNowTime += std::chrono::hours(24);
    InitDailyRewards();
}

void Trov_DailyRewards::CheckForAvailebleReward() {
    // Comes before savedRecord(), since it may be what creates the record the pointer leads to.
    prepareRecord();
    const Trov_DailyRewardsSaveableData* saved = savedRecord();
    if (!saved) return;
    const std::optional<sc::LocalTime> last = lastClaimTime();
    if (!last) {
        isRewardAvailable = false;
        engine().log().error("Daily rewards: the saved last claim time '" +
                             saved->lastRewardClaimTime +
                             "' cannot be read (damaged save); no reward is offered");
        return;
    }
    // Local date-times, as the player's clock shows them: across a change of daylight saving or
    // of zone a claim at 10:00 falls due again at 10:00 on the clock.
    const sc::LocalTime now = isDebug ? debugNowTime : engine().clock().localNow();
    // Whole days, truncated toward zero: a clock set back never makes a reward due.
    const long long daysPassed = std::chrono::duration_cast<std::chrono::days>(now - *last).count();

    // Colours the claimed cards up to the first unclaimed one and stops there. With the flags
    // true, true, false, false, cards 0 and 1 get claimedColor, card 2 gets the available colour
    // and becomes currentRewardDay, and card 3 is left alone. When all are claimed,
    // currentRewardDay keeps the value it had.
    for (std::size_t k = 0; k < saved->rewards.size() && k < rewards.size(); ++k) {
        if (saved->rewards[k].isClaimed) {
            setCardColor(k, claimedColor);
            continue;
        }
        currentRewardDay = static_cast<int>(k);
        setCardColor(k, unclaimedAvailableColor);
        break;
    }
    // Needs one full day: 23 h 59 min gives 0 and no reward, 47 h gives 1 and a reward. A clock
    // set back 30 h gives -1, which is not due either.
    isRewardAvailable = daysPassed > 0;
    engine().log().info("DAYS PASSED ==== " + std::to_string(daysPassed) +
                        "  --- isRewardAvailable = " + (isRewardAvailable ? "True" : "False"));
}

void Trov_DailyRewards::UpdateUi() {
    if (isDebug && debugPanel) debugPanel->setActive(true);
    // Stops the count-down of an earlier refresh, or two of them would write to the same text.
    stopAllSequences();
    if (isRewardAvailable) {
        if (dailyRewardsPanel) dailyRewardsPanel->setActive(true);
        if (timeDueText) timeDueText->setText(kClaimText);
        if (claimBtn) claimBtn->setInteractable(true);
    } else {
        if (claimBtn) claimBtn->setInteractable(false);
        const std::optional<sc::LocalTime> last = lastClaimTime();
        // Timed steps only run on an active object; the next enable starts the count-down.
        if (last && object().activeInHierarchy())
            Helper::StartRealtimeCountdown(*this, *last, kCountdownMinutes, kCountdownText,
                                           timeDueText);
    }
    UpdateDailyRewardsCards();
}

void Trov_DailyRewards::UpdateDailyRewardsCards() {
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        const Trov_RewardItem& card = rewards[k];
        sc::SceneObject* ui = card.rewardUiObject.get();
        if (!ui) continue;
        // The label follows the card's position, so the card at index 0 reads DAY 1 whatever its
        // own day field says.
        if (auto* day = childComponent<sc::Text>(*ui, "Text Day"))
            day->setText("DAY " + std::to_string(k + 1));
        if (auto* image = childComponent<sc::Image>(*ui, "Image Reward"))
            image->sprite = card.rewardImage;
        if (auto* text = childComponent<sc::Text>(*ui, "Text Reward"))
            text->setText(rewardCardText(card));
    }
}

void Trov_DailyRewards::setCardColor(std::size_t card, sc::Color c) {
    if (sc::SceneObject* ui = rewards[card].rewardUiObject.get())
        if (auto* image = ui->getComponent<sc::Image>()) image->setColor(c);
}

bool Trov_DailyRewards::grant(const Trov_RewardItem& item) {
    SaveData& save = *SaveData::Instance;
    switch (item.rewardType) {
        case RewardType::COINS: {
            save.addCoins(item.rewardAmount);
            return true;
        }
        case RewardType::PLAYER: {
            const int index = item.playerIndexToUnlock;
            // The index comes from the card and Players from the save, so they can disagree: with
            // 3 saved vehicles, index 3 is refused.
            if (index < 0 || static_cast<std::size_t>(index) >= save.Players.size()) {
                engine().log().error("Daily rewards: card '" + item.day + "' unlocks vehicle " +
                                     std::to_string(index) + ", which has no saved entry (" +
                                     std::to_string(save.Players.size()) +
                                     " saved); the reward stays due");
                return false;
            }
            save.Players[static_cast<std::size_t>(index)].Lock = false;
            return true;
        }
        case RewardType::REMOVE_ADS:
            Helper::RemoveAds();
            return true;
        case RewardType::UNLOCK_EVERYTHING:
            Helper::UnlockEverything();
            return true;
    }
    engine().log().error("Daily rewards: card '" + item.day + "' has an unknown reward type " +
                         std::to_string(static_cast<int>(item.rewardType)));
    return false;
}

void Trov_DailyRewards::ClaimReward() {
    Trov_DailyRewardsSaveableData* saved = savedRecord();
    if (!saved || !isRewardAvailable) return;  // the claim button is off then too
    if (currentRewardDay < 0 || static_cast<std::size_t>(currentRewardDay) >= rewards.size()) {
        engine().log().error("Daily rewards: day " + std::to_string(currentRewardDay) +
                             " has no card");
        return;
    }
    const std::size_t day = static_cast<std::size_t>(currentRewardDay);
    // Paying comes before marking: a refused card changes neither the flags nor the claim time,
    // and isRewardAvailable stays true, so the player can try again.
    if (!grant(rewards[day])) return;
    rewards[day].claimed = true;
    // The saved list can be shorter than the row of cards, so the index is tested again before the
    // write.
    if (day < saved->rewards.size()) saved->rewards[day].isClaimed = true;
    saved->lastRewardClaimTime = sc::WallClock::format(engine().clock().localNow());
    Trov_SaveLoad::SaveProgress();
    // One claim per check: the next reward needs a new check 24 h on.
    isRewardAvailable = false;
    if (claimBtn) claimBtn->setInteractable(false);
    ShowRewardCollectPanel();
    // Last, so listeners find the reward paid and the claim already recorded.
    OnRewardClaim.invoke();
}

void Trov_DailyRewards::ShowRewardCollectPanel() {
    sc::SceneObject* panel = rewardCollectPanel.get();
    if (!panel) return;
    panel->setActive(true);
    // No range test here: ClaimReward has just checked currentRewardDay and is the only caller.
    const Trov_RewardItem& card = rewards[static_cast<std::size_t>(currentRewardDay)];
    if (auto* image = childComponent<sc::Image>(*panel, "Image Reward"))
        image->sprite = card.rewardImage;
    // The two other reward types have no wording of their own below and keep the text already on
    // the panel.
    auto* info = childComponent<sc::Text>(*panel, "Text Info");
    if (!info) return;
    if (card.rewardType == RewardType::COINS)
        // The coins actually paid: the whole part of the amount.
        info->setText("You've Got " + std::to_string(static_cast<long long>(card.rewardAmount)) +
                      " " + card.rewardName);
    else if (card.rewardType == RewardType::PLAYER)
        info->setText("You've Unlocked " + card.rewardName);
}

}  // namespace sitecrew
