// The end of a level: reward bands, the doubled reward, stored progress and the mode chain, the
// end of the game, the analytics names, the freeze, and reports that come after the end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/reward_panel.h"
#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "flow_scene.h"
#include "platform/scene/engine.h"
#include "platform/services/file_io.h"
#include "platform/services/log.h"

namespace sitecrew::testing {
namespace {

// The record the save file holds now.
SaveData savedRecord() {
    // Reads the file back from disk instead of trusting SaveData::Instance, so a test that
    // compares both notices progress that changed in memory but was not written.
    auto text = sc::readTextFile(Trov_SaveLoad::GetSavePath());
    EXPECT_TRUE(text);
    // A file that can't be read has already failed the expectation above; judging an empty text
    // lets the helper go on without dereferencing an empty optional.
    auto verdict = Trov_SaveLoad::judge(text ? *text : "");
    EXPECT_TRUE(verdict.digestHolds) << verdict.problem;
    // Without a record the caller gets a default one, so the test fails on its comparisons instead
    // of stopping here.
    return verdict.record.value_or(SaveData{});
}

// The band is compared with the share of the level time that is left, in percent, and both edges
// belong to it. With 120 s in total, 30 s left is 25 %, inside 20..40 but below 30..40, and 48 s
// left is exactly 40 %, which still pays.
TEST(Outcome, RewardPaysWhenTheRemainingTimeLiesInTheBand) {
    struct Case {
        const char* what;
        LevelOutline level;
        float leftSeconds;  // < 0: untouched
        int coins;
    };
    // The outline helpers return changed copies, so the rows below can add their own band to this
    // two-minute level without affecting one another.
    const LevelOutline timed = LevelOutline{}.timedFor(2, 0).rewarded();
    const std::vector<Case> cases = {
        {"25 % in 20..40", timed.inBand(20, 40), 30, 500},
        {"25 % below 30..40", timed.inBand(30, 40), 30, 0},
        {"40 % on the upper edge", timed.inBand(20, 40), 48, 500},
        {"untimed is 100 %", LevelOutline{}.lasting(1, 30).rewarded().inBand(100, 100), -1, 500},
        {"no level time is 0 %", LevelOutline{}.rewarded().inBand(0, 10), -1, 500},
        {"no reward on the level", LevelOutline{}.timedFor(2, 0).inBand(0, 100), 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is listed twice so that level 1 has a successor; winning the last level of a
        // mode also moves the mode chain on, which is tested apart.
        FlowRun run({{LevelMode::RoadMode, {c.level, c.level}}});
        run.start(LevelMode::RoadMode, 1);
        // Payment is checked as a difference, so the test does not depend on how many coins a new
        // record starts with.
        const int before = SaveData::Instance->Coins;
        // Set after start, which loads the scene holding the controller. A negative value in the
        // table skips this and keeps the time the level began with.
        if (c.leftSeconds >= 0) run.controller().LevelTime = c.leftSeconds;
        run.completeAll();
        // The same amount must show up in the controller, the live record and the saved file.
        // Without a payment the texts stay empty rather than showing 0.
        EXPECT_EQ(run.controller().reward, c.coins);
        EXPECT_EQ(SaveData::Instance->Coins - before, c.coins);
        EXPECT_EQ(savedRecord().Coins - before, c.coins);
        EXPECT_EQ(run.text("RewardTxt"), c.coins ? "500" : "");
        EXPECT_EQ(run.text("RewardGameCompleteTxt"), c.coins ? "500" : "");
    }
}

TEST(Outcome, DoubleRewardCreditsTheDoubledAmountAndSavesAtOnce) {
    // A level without a count-down counts as 100 % time left, so the band 100..100 pays.
    const LevelOutline level = LevelOutline{}.lasting(3, 0).rewarded().inBand(100, 100);
    FlowRun run({{LevelMode::RoadMode, {level, level}}});
    run.start(LevelMode::RoadMode, 1);
    const int before = SaveData::Instance->Coins;
    run.completeAll();
    // The sums below build on this first 500, so the test stops here if it was not paid.
    ASSERT_EQ(run.controller().reward, 500);

    run.controller().DoubleReward();
    EXPECT_EQ(run.controller().reward, 1000);
    EXPECT_EQ(run.text("RewardTxt"), "1000");
    EXPECT_EQ(run.text("RewardGameCompleteTxt"), "1000");
    // The win has already credited 500, and doubling credits the whole new reward of 1000 on top
    // of it, not just the missing 500: 500 + 1000 = 1500.
    EXPECT_EQ(SaveData::Instance->Coins, before + 1500);
    EXPECT_EQ(savedRecord().Coins, before + 1500);
}

TEST(Outcome, MissingRewardBandOrReasonIsReportedAndTheLevelStillEnds) {
    // The level gives a reward but has no band set, which must cost the player the payment at
    // most, not the end of the level.
    FlowRun run({{LevelMode::RoadMode, levels(2, LevelOutline{}.rewarded())}});
    run.start(LevelMode::RoadMode, 1);
    run.completeAll();
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "No rewards have been defined in the inspector !"));
    EXPECT_TRUE(run.stepUntil([&] { return run.active("LevelComplete"); }, 2));

    FlowRun lost({{LevelMode::RoadMode, levels(2)}});
    lost.start(LevelMode::RoadMode, 1);
    // The scene has no reason with index 5, so the loss is reported as an error and goes on
    // without a reason text.
    GameManager::Instance().GameLoose(5);
    EXPECT_TRUE(
        lost.log().contains(sc::LogLevel::Error, "Game over reason for index 5 does not exist !"));
    EXPECT_TRUE(lost.stepUntil([&] { return lost.active("LevelFailed"); }, 2));
    // The failure panel opens as usual, but the reason object stays hidden because there is
    // nothing to show in it.
    EXPECT_FALSE(lost.active("ReasonObject"));
}

TEST(Outcome, WaterLosesWithReasonZeroAndSilencesTheLevel) {
    FlowRun run({{LevelMode::HouseMode, levels(3)}});
    run.start(LevelMode::HouseMode, 2);
    run.controller().GameOverDueToWater();
    EXPECT_TRUE(GameManager::Instance().isLost());
    EXPECT_FALSE(run.active("Music"));
    EXPECT_EQ(run.text("GameOverText"), "Time is up");
    // The loss counts at once, but its panel waits for the loose delay, 1 s by default in the
    // outline. It is therefore still closed here and open 1.7 s later.
    EXPECT_FALSE(run.active("LevelFailed"));
    run.run().seconds(1.7);
    EXPECT_TRUE(run.active("LevelFailed"));
    EXPECT_FALSE(run.active("LevelComplete"));
    EXPECT_EQ(run.eventCount("gameplay_house_2_failed"), 1);
    // Losing level 2 leaves the stored house progress where it was.
    EXPECT_EQ(SaveData::Instance->HouseLevel, 1);
}

TEST(Outcome, AReadyRewardedInterstitialIsOfferedThroughTheRewardCountDown) {
    sc::testing::TestRun::Options options;
    options.services = {{"ads", nlohmann::json::object()}};  // every ad fills
    FlowRun run(FlowOutline({{LevelMode::RoadMode, levels(3)}}), options);
    // The ad manager is loaded in an earlier scene, so it has time to fetch ads before play
    // starts; it has to outlive the change to the gameplay scene.
    run.preload(R"({"objects": [{"name": "Ads", "components": [{"type": "MyAdsManager"}]}]})",
                "Splash");
    run.run().seconds(8);  // the manager has loaded its ads
    run.start(LevelMode::RoadMode, 2);
    run.completeAll();
    ASSERT_TRUE(run.stepUntil([&] { return run.active("LevelComplete"); }, 2));
    EXPECT_TRUE(run.active("RewardPanel"));
    // The panel being open is not enough: its count-down must be running too.
    EXPECT_TRUE(run.run().component<RewardPanel>("RewardPanel")->counting());

    // Without an ad manager the interstitial is asked for instead.
    FlowRun bare({{LevelMode::RoadMode, levels(3)}});
    bare.start(LevelMode::RoadMode, 2);
    bare.completeAll();
    ASSERT_TRUE(bare.stepUntil([&] { return bare.active("LevelComplete"); }, 2));
    EXPECT_FALSE(bare.active("RewardPanel"));
}

TEST(Outcome, OrdinaryWinRaisesTheModesStoredLevelOnly) {
    struct Case {
        LevelMode mode;
        // In each row count is larger than level, so there is a next level and the mode chain
        // stays put.
        int level, count;
        // A pointer to the record's field lets one table cover modes that keep their progress in
        // different members.
        int SaveData::*progress;
        int storedBefore, storedAfter;
        const char* event;
    };
    const std::vector<Case> cases = {
        {LevelMode::RoadMode, 5, 10, &SaveData::RoadLevel, 1, 6, "gameplay_road_5_completed"},
        {LevelMode::RoadMode, 5, 10, &SaveData::RoadLevel, 8, 8, "gameplay_road_5_completed"},
        {LevelMode::HouseMode, 15, 16, &SaveData::HouseLevel, 3, 16, "gameplay_house_15_completed"},
        {LevelMode::RailwayTrack, 1, 12, &SaveData::RailwayLevel, 1, 2,
         "gameplay_railway_1_completed"},
        {LevelMode::SnowMode, 12, 13, &SaveData::SnowLevel, 1, 13, "gameplay_snow_12_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        FlowRun run({{c.mode, levels(c.count)}});
        run.start(c.mode, c.level);
        (*SaveData::Instance).*c.progress = c.storedBefore;
        run.completeAll();
        // Winning level n stores n + 1 unless the record is already further: level 5 turns 1 into
        // 6 but leaves 8 alone.
        EXPECT_EQ((*SaveData::Instance).*c.progress, c.storedAfter);
        EXPECT_EQ(savedRecord().*c.progress, c.storedAfter);
        // An ordinary win leaves the selection on the level just played.
        EXPECT_EQ(GameManager::Instance().SelectedMode, c.mode);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.level);
        EXPECT_TRUE(run.stepUntil([&] { return run.active("LevelComplete"); }, 2));
        EXPECT_TRUE(run.active("UnlockEverythingPanel"));
        run.run().seconds(1);
        EXPECT_EQ(run.eventCount(c.event), 1);
        // The mode text is filled when a whole mode is completed, so it must still be empty here.
        EXPECT_EQ(run.text("ModeDescTxt"), "");
    }
}

TEST(Outcome, LastLevelOfAModeMovesTheChainOn) {
    struct Case {
        LevelMode mode;
        int last;
        int SaveData::*progress;
        bool SaveData::*unlock;  // null: none
        int modeIndexAfter;
        int message;
        LevelMode next;
        const char* event;
    };
    const std::vector<Case> cases = {
        {LevelMode::RoadMode, 10, &SaveData::RoadLevel, &SaveData::UnlockNewMode, 5, 0,
         LevelMode::RailwayTrack, "gameplay_road_10_completed"},
        {LevelMode::RailwayTrack, 12, &SaveData::RailwayLevel, &SaveData::UnlockHouseMode, 3, 1,
         LevelMode::HouseMode, "gameplay_railway_12_completed"},
        {LevelMode::HouseMode, 16, &SaveData::HouseLevel, &SaveData::UnlockBridgeMode, 4, 2,
         LevelMode::BridgeMode, "gameplay_house_16_completed"},
        {LevelMode::BridgeMode, 10, &SaveData::BridgeLevel, &SaveData::UnlockSnowMode, 4, 3,
         LevelMode::SnowMode, "gameplay_bridge_10_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The list ends with the level being played, so this win completes the mode.
        FlowRun run({{c.mode, levels(c.last)}});
        run.start(c.mode, c.last);
        (*SaveData::Instance).*c.progress = c.last;
        // Copied after the progress is preset and before the win, to show that it is the win that
        // sets the unlock flag.
        const SaveData before = *SaveData::Instance;
        run.completeAll();

        GameManager& gm = GameManager::Instance();
        EXPECT_EQ(gm.ModeIndex, c.modeIndexAfter);
        EXPECT_EQ(gm.SelectedMode, c.next);
        // The chain selects the next mode with level 0, meaning that no level is chosen yet.
        EXPECT_EQ(gm.CurrentLevel, 0);
        EXPECT_EQ((*SaveData::Instance).*c.progress, c.last);  // not raised past the last level
        if (c.unlock) {
            EXPECT_FALSE(before.*c.unlock);
            EXPECT_TRUE((*SaveData::Instance).*c.unlock);
            EXPECT_TRUE(savedRecord().*c.unlock);
        }
        EXPECT_EQ(run.text("ModeDescTxt"),
                  run.controller().ModeDescription[static_cast<std::size_t>(c.message)]);

        // The level's panel after the win delay, the freeze two seconds later, and the mode
        // panel after five seconds of real time, frozen or not.
        EXPECT_TRUE(run.stepUntil([&] { return run.active("LevelComplete"); }, 2));
        EXPECT_GT(run.engine().time().timeScale(), 0);
        // The steps bracket each moment, counted from the win. The panel opens at about 1 s, so
        // time still runs at 2.9 s and is frozen at 3.1 s; the mode panel is closed at 4.8 s and
        // open at 5.2 s.
        run.run().seconds(1.9);
        EXPECT_GT(run.engine().time().timeScale(), 0);
        run.run().seconds(0.2);
        EXPECT_EQ(run.engine().time().timeScale(), 0);
        run.run().seconds(1.7);  // 4.8 s after the win
        EXPECT_FALSE(run.active("ModeComepltePanel"));
        run.run().seconds(0.4);
        EXPECT_TRUE(run.active("ModeComepltePanel"));
        EXPECT_FALSE(run.active("FinalComplete"));

        // Named after the mode and level played, not the ones the completion moved to.
        EXPECT_EQ(run.eventCount(c.event), 1);
        // CurrentLevel is 0 by now, so the value must come from the level remembered before the
        // chain moved on.
        EXPECT_EQ(run.events().back().parameterValue, std::to_string(c.last));
    }
}

TEST(Outcome, ModeCompletionTextsFollowTheChain) {
    FlowRun run({{LevelMode::RoadMode, levels(1)}});
    run.start(LevelMode::RoadMode, 1);
    // The index is the message number used by the chain: road, railway, house, bridge, snow. The
    // first three name the mode to play next, the last two do not.
    const auto& m = run.controller().ModeDescription;
    EXPECT_EQ(m[0],
              "MODE <color=red>ROAD CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW PLAY "
              "\n<color=yellow>RAILWAY TRACK CONSTRUCTION MODE.</color>");
    EXPECT_EQ(m[1],
              "MODE <color=red>RAILWAY TRACK CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW "
              "PLAY \n<color=yellow>HOUSE CONSTRUCTION MODE.</color>");
    EXPECT_EQ(m[2],
              "MODE <color=red>HOUSE CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW PLAY "
              "\n<color=yellow>BRIDGE CONSTRUCTION MODE.</color>");
    EXPECT_EQ(m[3], "YOU HAVE COMPLETED <color=red>BRIDGE CONSTRUCTION</color> MODE");
    EXPECT_EQ(m[4], "YOU HAVE COMPLETED <color=red>SNOW MODE</color> MODE");
}

TEST(Outcome, LastSnowLevelEndsTheGame) {
    FlowRun run({{LevelMode::SnowMode, levels(13)}});
    run.start(LevelMode::SnowMode, 13);
    // Progress already stands at the last level, so the win must not raise it to 14.
    SaveData::Instance->SnowLevel = 13;
    run.completeAll();
    // No mode follows snow, so the selection goes back to road construction with no level chosen.
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::RoadMode);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    EXPECT_EQ(SaveData::Instance->SnowLevel, 13);

    EXPECT_TRUE(run.stepUntil([&] { return run.active("FinalComplete"); }, 2));
    // The final panel takes the place of the usual completion panel, while the mode panel still
    // follows after its delay.
    EXPECT_FALSE(run.active("LevelComplete"));
    EXPECT_FALSE(run.active("UnlockEverythingPanel"));
    run.run().seconds(5);
    EXPECT_TRUE(run.active("ModeComepltePanel"));
    EXPECT_EQ(run.text("ModeDescTxt"), run.controller().ModeDescription[4]);
    // A single closing event replaces the completed event of the level, and its value is still the
    // level played, 13.
    EXPECT_EQ(run.eventCount("gameplay_completed"), 1);
    EXPECT_EQ(run.eventCount("gameplay_snow_13_completed"), 0);
    EXPECT_EQ(run.events().back().parameterName, "gameplay_completed");
    EXPECT_EQ(run.events().back().parameterValue, "13");
}

TEST(Outcome, TunnelLevelsStoreNoProgressAndSendNoGameplayEvents) {
    FlowRun run({{LevelMode::TunnelMode, levels(11)}});
    run.start(LevelMode::TunnelMode, 11);
    const SaveData before = *SaveData::Instance;
    run.completeAll();
    EXPECT_TRUE(run.stepUntil([&] { return run.active("LevelComplete"); }, 2));
    run.run().seconds(4);
    SaveData after = *SaveData::Instance;
    // The stored hash may change with a save, so it is evened out first; the comparison then
    // covers the rest of the record.
    after.hashOfSaveData = before.hashOfSaveData;
    EXPECT_EQ(after, before);
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::TunnelMode);
    // Level 11 is the last in the list, yet the selection stays, as this mode is not part of the
    // chain.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 11);
    EXPECT_FALSE(run.active("ModeComepltePanel"));
    // The list covers the whole run, so this rules out a started event as well as a completed one.
    EXPECT_TRUE(run.events().empty());
}

TEST(Outcome, StartEventNamesTheModeAndLevelChosen) {
    FlowRun run({{LevelMode::HouseMode, levels(4)}});
    run.start(LevelMode::HouseMode, 3);
    run.run().seconds(1);
    // Asserted, because the lines below index the first event.
    ASSERT_EQ(run.events().size(), 1u);
    EXPECT_EQ(run.events()[0].name, "gameplay_house_3_started");
    EXPECT_EQ(run.events()[0].parameterName, "gameplay_house_3_started");
    EXPECT_EQ(run.events()[0].parameterValue, "3");
}

TEST(Outcome, ReportsAfterTheEndChangeNothing) {
    // The next mode has levels of its own here, because the win on road level 10 selects it.
    FlowRun run({{LevelMode::RoadMode, levels(10)}, {LevelMode::RailwayTrack, levels(12)}});
    run.start(LevelMode::RoadMode, 10);
    run.completeAll();
    const SaveData afterWin = *SaveData::Instance;
    const int finishCount = run.controller().FinishCount;

    // A late task (the next mode's level 0 must not be stored as progress) and a late failure.
    GameManager::Instance().Objectives = 1;
    // With one objective set, this task would be enough to complete a level if it were still
    // counted.
    GameManager::Instance().TaskComplete();
    GameManager::Instance().GameLoose(1);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "The level has ended"));
    EXPECT_EQ(*SaveData::Instance, afterWin);
    EXPECT_EQ(run.controller().FinishCount, finishCount);
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::RailwayTrack);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    EXPECT_FALSE(GameManager::Instance().isLost());  // the won level is not marked lost

    // Long enough for the win panel, the freeze and the mode panel to pass, so a failure that was
    // merely delayed would show up too.
    run.run().seconds(8);
    EXPECT_TRUE(run.active("LevelComplete"));
    EXPECT_FALSE(run.active("LevelFailed"));
    EXPECT_FALSE(run.active("ReasonObject"));
    EXPECT_EQ(run.eventCount("gameplay_road_10_completed"), 1);
    EXPECT_EQ(run.eventCount("gameplay_road_10_failed"), 0);
    // Railway progress is still at its start, so the late task was not credited to the newly
    // selected mode.
    EXPECT_EQ(SaveData::Instance->RailwayLevel, 1);
}

TEST(Outcome, LossThenLateTaskKeepsTheLoss) {
    // The band 0..100 pays for any time left and the level has a single objective, so if the late
    // task counted as a win, the coins would change.
    FlowRun run({{LevelMode::RoadMode, levels(3, LevelOutline{}.rewarded().inBand(0, 100))}});
    run.start(LevelMode::RoadMode, 2);
    const int coins = SaveData::Instance->Coins;
    GameManager::Instance().GameLoose(1);
    GameManager::Instance().TaskComplete();
    run.run().seconds(4);
    EXPECT_TRUE(run.active("LevelFailed"));
    // Reason 1, in contrast to reason 0, which the water test sees as "Time is up".
    EXPECT_EQ(run.text("GameOverText"), "Drowned");
    EXPECT_FALSE(run.active("LevelComplete"));
    EXPECT_FALSE(run.controller().GameWin);
    EXPECT_EQ(SaveData::Instance->Coins, coins);
    EXPECT_EQ(SaveData::Instance->RoadLevel, 1);
    // A loss freezes the game as well, once its panel has been up for a while.
    EXPECT_EQ(run.engine().time().timeScale(), 0);
}

}  // namespace
}  // namespace sitecrew::testing
