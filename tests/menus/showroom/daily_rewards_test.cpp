/*
 * Plays the daily rewards panel through claims, relaunches and clock changes, and checks what it
 * pays, shows and saves. rewardsScene() turns a list of Card values into scene JSON, and the
 * fixture's open() loads the save first and that scene second, so the component wakes with the
 * save in place. Tests then move the run's clock by hand and trigger a new check with
 * InitDailyRewards(), ShowDailyRewardsPanel() or a relaunch. Results are read from the component's
 * own fields, from UI objects found by path, and from the shared SaveData record, which a relaunch
 * drops and the next load reads back from the file.
 */
#include "menus/trov_daily_rewards.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/trov_save_load.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "showroom_fixture.h"

namespace sitecrew {
namespace {

// The parse result is dereferenced without a check, so `text` has to be a valid local time such as
// 2026-12-24T10:00:00.
sc::LocalTime at(const char* text) {
    return *sc::WallClock::parse(text);
}

// One reward as a test writes it. Braces fill the fields in this order, so `{}` is a plain
// 100-coin card; moving a field would change the meaning of the card lists below.
struct Card {
    const char* type = "COINS";
    float amount = 100;
    const char* name = "COINS";
    int player = 0;
};

// The panel on an always-active root (as in the prefab), its window hidden until a reward is due.
std::string rewardsScene(const std::vector<Card>& cards) {
    using nlohmann::json;
    auto named = [](const char* name, json comps) {
        return json{{"name", name}, {"components", comps}};
    };
    json rewards = json::array(), cardObjects = json::array();
    // The index ties a card to its reward. For k = 1 the object is Card1 with id card1, the reward
    // refers to that id, its image is icon1 and its day is Day 2, because days count from 1.
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const std::string id = "card" + std::to_string(k);
        cardObjects.push_back({{"name", "Card" + std::to_string(k)},
                               {"id", id},
                               {"components", {{{"type", "Image"}, {"color", "#333333"}}}},
                               {"children",
                                {named("Text Day", {{{"type", "Text"}}}),
                                 named("Image Reward", {{{"type", "Image"}}}),
                                 named("Text Reward", {{{"type", "Text"}}})}}});
        rewards.push_back({{"day", "Day " + std::to_string(k + 1)},
                           {"rewardName", cards[k].name},
                           {"rewardImage", "icon" + std::to_string(k)},
                           {"rewardType", cards[k].type},
                           {"rewardAmount", cards[k].amount},
                           {"playerIndexToUnlock", cards[k].player},
                           {"rewardUiObject", {{"ref", id}}}});
    }
    json panel = {{"name", "Panel"}, {"id", "panel"}, {"active", false}};
    panel["children"] = cardObjects;
    panel["children"].push_back(
        {{"name", "Due"}, {"id", "due"}, {"components", {{{"type", "Text"}}}}});
    panel["children"].push_back(
        {{"name", "Claim"}, {"id", "claim"}, {"components", {{{"type", "Button"}}}}});
    json collect = {
        {"name", "Collect"},
        {"id", "collect"},
        {"active", false},
        {"children",
         {named("Image Reward", {{{"type", "Image"}}}), named("Text Info", {{{"type", "Text"}}})}}};
    // A probe for the OnRewardClaim event: the binding below calls setActive(true) on this object,
    // so a test can tell that the event was raised by finding the object shown.
    json claimed = {{"name", "Claimed"}, {"id", "claimedFlag"}, {"active", false}};
    json rewardsComp = {{"type", "Trov_DailyRewards"},
                        {"rewards", rewards},
                        {"claimedColor", "#00FF00"},
                        {"unclaimedAvailableColor", "#FFFF00"},
                        {"dailyRewardsPanel", {{"ref", "panel"}}},
                        {"rewardCollectPanel", {{"ref", "collect"}}},
                        {"timeDueText", {{"ref", "due"}}},
                        {"claimBtn", {{"ref", "claim"}}},
                        {"OnRewardClaim",
                         {{{"target", {{"ref", "claimedFlag"}}},
                           {"component", "SceneObject"},
                           {"op", "setActive"},
                           {"arg", true}}}}};
    json root = {
        {"name", "Rewards"}, {"components", {rewardsComp}}, {"children", {panel, collect}}};
    return json{{"objects", {root, claimed}}}.dump();
}

sc::testing::TestRun::Options startingAt(const char* clock,
                                         std::optional<sc::TimeZone> zone = std::nullopt) {
    sc::testing::TestRun::Options o;
    o.clockStart = at(clock);
    o.zone = std::move(zone);
    return o;
}

// Keeps one run and the card list it was opened with, so a relaunch can load the same scene
// against the saved file. The helpers look components up on each call, because a relaunch replaces
// the scene's objects; do not hold a reference across reopenAt().
class DailyRewardsTest : public ::testing::Test {
protected:
    DailyRewardsTest() : run_(startingAt("2026-12-24T10:00:00")) {}
    explicit DailyRewardsTest(sc::testing::TestRun::Options o) : run_(std::move(o)) {}

    // A test may change the record before calling this: loadedSave() hands back the same record
    // within a launch, so the changes reach the scene. A failed load ends only this helper and not
    // the calling test, since ASSERT_TRUE returns from the function it is in.
    void open(const std::vector<Card>& cards = {{}, {}, {}}) {
        testing::loadedSave();
        cards_ = cards;
        ASSERT_TRUE(run_.loadScene(rewardsScene(cards)));
        run_.frames(1);
    }
    // The next launch at `clock`, the panel opened again.
    void reopenAt(const char* clock) {
        // Order matters: the relaunch drops the record held in memory, the clock is set next, and
        // only then does open() read the file and let the panel check it against the new time.
        run_.relaunch();
        run_.app().clock().setLocal(at(clock));
        open(cards_);
    }
    // Claims with the clock reading exactly `clock`.
    void claimAt(const char* clock) {
        run_.app().clock().setLocal(at(clock));
        rewards().ClaimReward();
    }
    Trov_DailyRewards& rewards() { return *run_.component<Trov_DailyRewards>("Rewards"); }
    std::string text(const std::string& path) { return run_.component<sc::Text>(path)->text; }
    bool claimable() { return run_.component<sc::Button>("Rewards/Panel/Claim")->isInteractable(); }
    const Trov_DailyRewardsSaveableData& saved() { return *SaveData::Instance->dailyRewardsData; }
    sc::Color cardColor(int k) {
        return run_.component<sc::Image>("Rewards/Panel/Card" + std::to_string(k))->color;
    }

    testing::GameTestRun run_;
    std::vector<Card> cards_;
};

// The amounts rule out the usual formatters: std::to_string gives 250.699997 for 250.7f, a default
// stream gives 2.5e+06 for 2500000, and the shortest std::to_chars form of 100000 is 1e+05.
TEST(RewardAmountText, IsTheShortestDecimalFormWithoutAnExponent) {
    struct Case {
        float amount;
        const char* shown;
    };
    for (const Case c : {Case{250.7f, "250.7"}, Case{100, "100"}, Case{100000, "100000"},
                         Case{2500000, "2500000"}, Case{0.5f, "0.5"}})
        EXPECT_EQ(rewardAmountText(c.amount), c.shown);
}

TEST_F(DailyRewardsTest, ANewSaveHasTheFirstRewardDueAtOnce) {
    open();
    EXPECT_TRUE(rewards().isRewardAvailable);
    EXPECT_EQ(rewards().currentRewardDay, 0);
    EXPECT_TRUE(testing::shown(run_, "Rewards/Panel")) << "opens by itself";
    EXPECT_EQ(text("Rewards/Panel/Due"), "CLAIM YOUR REWARD!");
    EXPECT_TRUE(claimable());
    ASSERT_EQ(saved().rewards.size(), 3u);
    EXPECT_EQ(saved().rewards[2].name, "Day 3");
    EXPECT_EQ(text("Rewards/Panel/Card1/Text Day"), "DAY 2");
    EXPECT_EQ(text("Rewards/Panel/Card1/Text Reward"), "100 COINS");
    EXPECT_EQ(run_.component<sc::Image>("Rewards/Panel/Card1/Image Reward")->sprite, "icon1");
    EXPECT_EQ(cardColor(0), (sc::Color{1, 1, 0, 1}));
    // The logged number equals the whole days from 1 January of year 1 to 24 December 2026.
    EXPECT_TRUE(run_.log().contains("DAYS PASSED ==== 739973  --- isRewardAvailable = True"));
}

// The card shows the authored 250.7, while the payout and the collect text drop the fraction and
// give 250. The relaunch at the end proves that coins and flags come from the file and not from
// memory.
TEST_F(DailyRewardsTest, AClaimPaysSavesAndStampsTheClock) {
    open({{"COINS", 250.7f, "COINS"}, {}});
    EXPECT_EQ(text("Rewards/Panel/Card0/Text Reward"), "250.7 COINS");
    claimAt("2026-12-24T10:00:00");
    EXPECT_EQ(SaveData::Instance->Coins, 250) << "the whole part of the amount";
    EXPECT_TRUE(saved().rewards[0].isClaimed);
    EXPECT_TRUE(rewards().rewards[0].claimed);
    EXPECT_EQ(saved().lastRewardClaimTime, "2026-12-24T10:00:00");
    EXPECT_FALSE(claimable());
    EXPECT_TRUE(testing::shown(run_, "Rewards/Collect"));
    EXPECT_EQ(text("Rewards/Collect/Text Info"), "You've Got 250 COINS");
    EXPECT_EQ(run_.component<sc::Image>("Rewards/Collect/Image Reward")->sprite, "icon0");
    EXPECT_TRUE(testing::shown(run_, "Claimed")) << "OnRewardClaim raised";
    EXPECT_EQ(text("Rewards/Panel/Due"), "CLAIM YOUR REWARD!") << "no re-check after a claim";

    rewards().ClaimReward();  // a second call before the next check pays nothing
    EXPECT_EQ(SaveData::Instance->Coins, 250);

    reopenAt("2026-12-24T10:00:05");
    EXPECT_EQ(SaveData::Instance->Coins, 250) << "written to the file";
    EXPECT_TRUE(rewards().rewards[0].claimed) << "flags come back from the save";
    EXPECT_FALSE(rewards().isRewardAvailable);
    EXPECT_EQ(cardColor(0), (sc::Color{0, 1, 0, 1}));
    // The second card is yellow although its reward is not due yet, so the colour alone does not
    // tell whether a claim would pay; isRewardAvailable does.
    EXPECT_EQ(cardColor(1), (sc::Color{1, 1, 0, 1}));
}

// The wait runs from the claim's time of day and not from midnight: after a claim at 10:00:00,
// 09:59:59 on the next day is one second short. A clock set back to before the claim, 20 December
// here, offers nothing.
TEST_F(DailyRewardsTest, TheNextRewardIsDueAWholeDayAfterTheClaim) {
    open();
    claimAt("2026-12-24T10:00:00");
    struct Case {
        const char* now;
        bool due;
    };
    for (const Case& c : {Case{"2026-12-24T23:59:59", false}, Case{"2026-12-25T09:59:00", false},
                          Case{"2026-12-25T09:59:59", false}, Case{"2026-12-25T10:00:00", true},
                          Case{"2026-12-20T10:00:00", false}}) {
        SCOPED_TRACE(c.now);
        run_.app().clock().setLocal(at(c.now));
        rewards().InitDailyRewards();
        EXPECT_EQ(rewards().isRewardAvailable, c.due);
        EXPECT_EQ(claimable(), c.due);
        EXPECT_EQ(rewards().currentRewardDay, 1);
    }
}

// Central European time: summer time from the last Sunday of March (29 March 2026) to the last
// Sunday of October (25 October 2026).
class DailyRewardsAcrossDaylightSaving : public DailyRewardsTest {
protected:
    // The rule means one hour ahead of UTC, with summer time from the last (5) Sunday (0) of month
    // 3 to the last Sunday of month 10 at 03:00. The run starts on 1 March, before the first
    // change.
    DailyRewardsAcrossDaylightSaving()
        : DailyRewardsTest(startingAt("2026-03-01T10:00:00",
                                      sc::TimeZone::fromRule("CET-1CEST,M3.5.0,M10.5.0/3"))) {}
};

// A rule that counted 24 real hours would fail here: from 28 March 10:00 it would wait until 11:00
// the next day, and from 24 October 10:00 it would already pay at 09:00.
TEST_F(DailyRewardsAcrossDaylightSaving, TheNextRewardIsDueAtTheSameTimeOnTheLocalClock) {
    struct Case {
        const char* claim;
        const char* now;
        bool due;
    };
    // 23 hours of real time in spring, 25 in autumn, between the claim and the next reward.
    const Case cases[] = {
        {"2026-03-28T10:00:00", "2026-03-29T09:59:59", false},
        {"2026-03-28T10:00:00", "2026-03-29T10:00:00", true},
        {"2026-10-24T10:00:00", "2026-10-25T09:59:59", false},
        {"2026-10-24T10:00:00", "2026-10-25T10:00:00", true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claim) + " -> " + c.now);
        // Writing the stamp straight into the record sets up each claim time without using up a
        // card.
        SaveData::Instance->dailyRewardsData->lastRewardClaimTime = c.claim;
        run_.app().clock().setLocal(at(c.now));
        rewards().InitDailyRewards();
        EXPECT_EQ(rewards().isRewardAvailable, c.due);
    }

    // The claim stamps the local time, and the count-down runs to the same local time.
    rewards().isRewardAvailable = true;
    claimAt("2026-03-28T10:00:00");
    EXPECT_EQ(saved().lastRewardClaimTime, "2026-03-28T10:00:00");
    run_.app().clock().setLocal(at("2026-03-29T04:00:00"));  // an hour after the change
    rewards().InitDailyRewards();
    // From 04:00 to 10:00 is six hours, and the first text shown is one second lower. Counting 24
    // real hours from the claim would give 6:59:59.
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 5:59:59 FOR YOUR NEXT REWARD");
}

// Nearly three days pass between the claims, yet the second pays card 2 alone: 100 + 200 = 300.
// The unequal amounts let the total show which cards were paid.
TEST_F(DailyRewardsTest, DaysAwayStillPayOnlyTheNextCard) {
    open({{"COINS", 100}, {"COINS", 200}, {"COINS", 400}});
    claimAt("2026-12-24T10:00:00");
    reopenAt("2026-12-27T08:00:00");
    EXPECT_TRUE(rewards().isRewardAvailable);
    EXPECT_EQ(rewards().currentRewardDay, 1);
    claimAt("2026-12-27T08:00:00");
    EXPECT_EQ(SaveData::Instance->Coins, 300);
    EXPECT_FALSE(saved().rewards[2].isClaimed);
}

TEST_F(DailyRewardsTest, AfterTheLastCardARewardComesEveryDay) {
    open({{"COINS", 100}, {"COINS", 200}});
    claimAt("2026-12-24T10:00:00");
    reopenAt("2026-12-25T10:00:00");
    claimAt("2026-12-25T10:00:00");
    // The loop stays within one launch, and the index depends on that: with no unclaimed entry
    // left it keeps the value it had, 1, while a freshly loaded component begins at 0.
    for (const char* day : {"2026-12-26T10:00:00", "2026-12-27T10:00:00"}) {
        SCOPED_TRACE(day);
        run_.app().clock().setLocal(at(day));
        rewards().InitDailyRewards();
        ASSERT_TRUE(rewards().isRewardAvailable);
        EXPECT_EQ(rewards().currentRewardDay, 1) << "the last current card pays again";
        EXPECT_EQ(cardColor(0), cardColor(1));
        EXPECT_EQ(cardColor(1), (sc::Color{0, 1, 0, 1}));
        claimAt(day);
    }
    // 100 on 24 December, then 200 on each of the 25th, 26th and 27th, which makes 700.
    EXPECT_EQ(SaveData::Instance->Coins, 100 + 3 * 200);
}

// The next reward is due at 10:00:00, so at 22:30:00 there are 11:30:00 left and the first text is
// 11:29:59. One tick gives 11:29:58, and 60 more give 11:28:58.
TEST_F(DailyRewardsTest, WhileWaitingTheStatusLineCountsDownEachRealSecond) {
    open();
    claimAt("2026-12-24T10:00:00");
    run_.app().clock().setLocal(at("2026-12-24T22:30:00"));
    rewards().ShowDailyRewardsPanel(true);
    EXPECT_TRUE(testing::shown(run_, "Rewards/Panel"));
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 11:29:59 FOR YOUR NEXT REWARD");
    run_.engine().time().setTimeScale(0);  // real time: runs in a paused game too
    run_.seconds(1.01);
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 11:29:58 FOR YOUR NEXT REWARD");
    run_.seconds(60);
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 11:28:58 FOR YOUR NEXT REWARD");

    // A refresh stops the running count-down before it starts the new one.
    run_.app().clock().setLocal(at("2026-12-25T09:59:58"));
    rewards().InitDailyRewards();
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 0:0:1 FOR YOUR NEXT REWARD");
    run_.seconds(3);
    // The count stops at zero, and the text does not turn into the claim line without a new check.
    // An older count-down still running would have written its 11:28 text over this.
    EXPECT_EQ(text("Rewards/Panel/Due"), "COME BACK IN 0:0:0 FOR YOUR NEXT REWARD");
}

// In debug mode the check takes debugNowTime as the present. Advancing it to 25 December 10:00
// completes the whole day while the clock still reads the 24th, and the claim then writes the
// clock's 11:00.
TEST_F(DailyRewardsTest, DebugAdvanceOneDayMakesTheNextCardDueButTheClaimStampsTheClock) {
    open();
    claimAt("2026-12-24T10:00:00");
    rewards().isDebug = true;
    rewards().debugNowTime = at("2026-12-24T10:00:00");
    rewards().AdvanceOneDay();
    EXPECT_TRUE(rewards().isRewardAvailable);
    claimAt("2026-12-24T11:00:00");
    EXPECT_EQ(saved().lastRewardClaimTime, "2026-12-24T11:00:00");
}

// The stored time is not in the form the clock parses. The check logs it and offers nothing, while
// the claimed flags still load and the unreadable text is kept as it was.
TEST_F(DailyRewardsTest, ADamagedClaimTimeOffersNothingAndKeepsTheRestOfTheSave) {
    SaveData& save = testing::loadedSave();
    save.Coins = 1234;
    save.RoadLevel = 5;
    save.dailyRewardsData = Trov_DailyRewardsSaveableData{
        {{"Day 1", true}, {"Day 2", false}, {"Day 3", false}}, "24/12/2026 10:00"};
    ASSERT_TRUE(Trov_SaveLoad::SaveProgress());
    run_.relaunch();
    open();
    EXPECT_TRUE(run_.log().contains(sc::LogLevel::Error, "'24/12/2026 10:00' cannot be read"));
    EXPECT_FALSE(rewards().isRewardAvailable);
    EXPECT_FALSE(claimable());
    EXPECT_FALSE(testing::shown(run_, "Rewards/Panel"));
    rewards().ClaimReward();
    rewards().ShowDailyRewardsPanel(true);
    EXPECT_EQ(SaveData::Instance->Coins, 1234);
    EXPECT_EQ(SaveData::Instance->RoadLevel, 5);
    EXPECT_EQ(saved().lastRewardClaimTime, "24/12/2026 10:00");
    EXPECT_TRUE(rewards().rewards[0].claimed);
}

// Each reward type gets a game of its own, so one grant cannot satisfy the next case. `granted` is
// asked twice, after the claim and after a relaunch, and so looks only at SaveData.
TEST_F(DailyRewardsTest, EachRewardTypeGrantsWhatItsCardSays) {
    struct Case {
        Card card;
        std::string cardText, info;
        std::function<bool(const SaveData&)> granted;
    };
    const std::vector<Case> cases{
        {{"PLAYER", 0, "ROAD ROLLER", 1},
         "ROAD ROLLER",
         "You've Unlocked ROAD ROLLER",
         [](const SaveData& s) { return !s.Players[1].Lock && s.Players[2].Lock; }},
        {{"REMOVE_ADS", 0, "NO ADS"},
         "REMOVE ADS",
         "",
         [](const SaveData& s) { return s.RemoveAds && !s.UnlockEverything; }},
        {{"UNLOCK_EVERYTHING", 0, "ALL"},
         "UNLOCK EVERYTHING",
         "",
         [](const SaveData& s) {
             return s.UnlockEverything && s.RemoveAds && !s.Players[2].Lock &&
                    s.SnowLevel == s.TotalSnowModeLevel;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card.type);
        testing::GameTestRun run(startingAt("2026-12-24T10:00:00"));
        testing::loadedSave().Players = {{"Truck", false}, {"Roller", true}, {"Crane", true}};
        ASSERT_TRUE(run.loadScene(rewardsScene({c.card})));
        run.frames(1);
        EXPECT_EQ(run.component<sc::Text>("Rewards/Panel/Card0/Text Reward")->text, c.cardText);
        run.component<Trov_DailyRewards>("Rewards")->ClaimReward();
        EXPECT_TRUE(c.granted(*SaveData::Instance));
        EXPECT_EQ(run.component<sc::Text>("Rewards/Collect/Text Info")->text, c.info);
        run.relaunch();
        testing::loadedSave();
        EXPECT_TRUE(c.granted(*SaveData::Instance)) << "saved";
    }
}

// The save holds one vehicle, so index 3 has no entry to unlock. The refused claim leaves the flag
// and the stamp as they were, and the button stays usable for another try.
TEST_F(DailyRewardsTest, AVehicleWithoutASavedEntryIsNotClaimedAway) {
    testing::loadedSave().Players = {{"Truck", false}};
    open({{"PLAYER", 0, "ROAD ROLLER", 3}});
    rewards().ClaimReward();
    EXPECT_TRUE(run_.log().contains(sc::LogLevel::Error, "unlocks vehicle 3"));
    EXPECT_FALSE(saved().rewards[0].isClaimed);
    EXPECT_EQ(saved().lastRewardClaimTime, Trov_DailyRewardsSaveableData::kNeverClaimed);
    EXPECT_TRUE(claimable()) << "still due";
}

TEST_F(DailyRewardsTest, SavedEntriesAreMatchedToCardsByPosition) {
    SaveData& save = testing::loadedSave();
    // Fewer entries than cards: the third card keeps its flag and never becomes current.
    save.dailyRewardsData =
        Trov_DailyRewardsSaveableData{{{"Day 1", true}, {"Day 2", true}}, "2026-12-20T10:00:00"};
    open();
    EXPECT_TRUE(rewards().rewards[1].claimed);
    EXPECT_FALSE(rewards().rewards[2].claimed);
    EXPECT_EQ(rewards().currentRewardDay, 0) << "no unclaimed entry: the start value stays";
    EXPECT_EQ(saved().rewards.size(), 2u) << "an existing record is not rebuilt";
}

// Covers a scene that wakes before anything has loaded the save, so the component has to bring it
// in. The file holds 300 coins, a claimed first card and a claim one hour before the run's start
// time, none of which a new record would have.
TEST_F(DailyRewardsTest, WakingFirstThePanelReadsTheSaveInsteadOfStartingANewRecord) {
    SaveData& save = testing::loadedSave();
    save.Coins = 300;
    save.dailyRewardsData =
        Trov_DailyRewardsSaveableData{{{"Day 1", true}, {"Day 2", false}}, "2026-12-24T09:00:00"};
    ASSERT_TRUE(Trov_SaveLoad::SaveProgress());
    run_.relaunch();
    ASSERT_FALSE(SaveData::Instance);
    // Loaded directly, because open() would call loadedSave() first. No frame is run, so the
    // results below must be there as soon as the load returns.
    ASSERT_TRUE(run_.loadScene(rewardsScene({{}, {}})));
    ASSERT_TRUE(rewards().hasRecord());
    EXPECT_TRUE(rewards().rewards[0].claimed);
    EXPECT_EQ(rewards().currentRewardDay, 1);
    EXPECT_FALSE(rewards().isRewardAvailable);
    EXPECT_EQ(SaveData::Instance->Coins, 300);
}

}  // namespace
}  // namespace sitecrew
