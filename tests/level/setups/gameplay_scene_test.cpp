// The authored gameplay scene: Road level 1 starts from it with the excavator's drill, the work
// bar and the first instruction, and its tasks win it. Its shell: every panel and sound the
// controller and the work components look up is there, and the HUD's buttons do what they say.
#include <gtest/gtest.h>

#include "ads/reward_panel.h"
#include "core/game_manager.h"
#include "gameplay_content.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_controller.h"
#include "platform/data/type_registry.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_pointer.h"

namespace sitecrew::testing {
namespace {

// Road level 1, started and given time to show its first instruction.
void startRoad1(GameTestRun& run) {
    // A failed assertion here returns from this helper only, so each test wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop itself as well.
    ASSERT_TRUE(loadRoadLevel(run, 1));
    run.seconds(1.5);
}

// Looks the component up by its object's name on each call. The tests assert that the result is
// not null before they bind a reference to it.
Trov_GameController* controllerOf(GameTestRun& run) {
    return run.component<Trov_GameController>("GameController");
}

void click(GameTestRun& run, const char* path) {
    sc::SceneObject* o = run.find(path);
    ASSERT_NE(o, nullptr) << path;
    // The click goes through the UI pointer module instead of calling the handler, so the button's
    // own wiring in the scene is tested too. On failure the result's error text is printed.
    auto r = run.engine().module<sc::UiPointer>().clickObject(*o);
    ASSERT_TRUE(r.ok()) << r.error();
}

TEST(GamePlayScene, StartsRoadLevel1WithTheDrillAndIsWonByItsTasks) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    GameManager& g = GameManager::Instance();

    // The start values match the Road level 1 row of the set-up table test: vehicle 1 in control,
    // drill chosen, 20 road patches, bar shown. Here they are checked on the authored scene after
    // a full level start.
    EXPECT_EQ(g.CurrentPlayer, 1);
    auto* excavator = run.component<Excavator_Controller>("Excavator");
    ASSERT_NE(excavator, nullptr);
    EXPECT_TRUE(excavator->enabled());
    // Bucket is the tool slot of the excavator. Choosing the drill puts the Driller object into
    // it, so both references must lead to the same object.
    EXPECT_EQ(excavator->Bucket.get(), excavator->Driller.get());
    EXPECT_EQ(g.NoOfRoadPatches, 20);
    ASSERT_NE(GamePlay::Instance(), nullptr);
    EXPECT_TRUE(GamePlay::Instance()->Progress->activeInHierarchy());
    EXPECT_EQ(GamePlay::Instance()->progressBar->fillAmount, 0);
    EXPECT_TRUE(run.find("Canvas/Instruction Panel")->activeInHierarchy());
    // Copied before the loop, so the number of reported tasks stays fixed whatever the calls do to
    // the manager's own count.
    const int objectives = g.Objectives;
    EXPECT_GE(objectives, 1);

    // One task per objective, as the level's triggers report them.
    for (int i = 0; i < objectives; ++i)
        ASSERT_TRUE(
            sc::TypeRegistry::instance().call(*run.find("HUD"), "GamePlay", "DoTaskComplete", {}));
    // The win panel is looked for after a wait, because the controller shows it only once its win
    // delay has passed.
    run.seconds(2);
    EXPECT_TRUE(run.find("Canvas/Level Complete")->activeInHierarchy());
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

TEST(GamePlayScene, EveryPanelAndLookedUpObjectIsAuthored) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    ASSERT_NE(controllerOf(run), nullptr);
    Trov_GameController& c = *controllerOf(run);
    const Game_Dialogues& d = c.Game_Elements;
    // Each reference is turned into a bool next to its field name, so the loop below can name the
    // one that is empty.
    const struct {
        const char* name;
        bool present;
    } refs[] = {
        {"LevelComplete", bool(d.LevelComplete)},
        {"FinalComplete", bool(d.FinalComplete)},
        {"LevelFailed", bool(d.LevelFailed)},
        {"ReasonObject", bool(d.ReasonObject)},
        {"GameOverLogo", bool(d.GameOverLogo)},
        {"GameOverText", bool(d.GameOverText)},
        {"GameExit", bool(d.GameExit)},
        {"PauseMenu", bool(d.PauseMenu)},
        {"HelpScreen", bool(d.HelpScreen)},
        {"LoadingScreen", bool(d.LoadingScreen)},
        {"Timer", bool(d.Timer)},
        {"Timer_txt", bool(d.Timer_txt)},
        {"InstructionText", bool(d.InstructionText)},
        {"InstructionPanel", bool(d.InstructionPanel)},
        {"ModeDescTxt", bool(c.ModeDescTxt)},
        {"RewardTxt", bool(c.RewardTxt)},
        {"RewardGameCompleteTxt", bool(c.RewardGameCompleteTxt)},
        {"ModeComepltePanel", bool(c.ModeComepltePanel)},
        {"UnlockEverythingPanel", bool(c.UnlockEverythingPanel)},
        {"CountDown", bool(c.SFX_Elements.CountDown)},
        {"vehicleCamera", bool(c.vehicleCamera)},
    };
    // EXPECT rather than ASSERT lets one run list every empty reference, not just the first.
    for (const auto& r : refs)
        EXPECT_TRUE(r.present) << r.name;
    // Distinct panels: a win and the end of the game must not show the same one.
    EXPECT_NE(d.LevelComplete.get(), d.FinalComplete.get());
    // The same rule for the two reward texts: each panel writes to its own.
    EXPECT_NE(c.RewardTxt.get(), c.RewardGameCompleteTxt.get());
    ASSERT_TRUE(c.RewardPanel);
    // The field and the component share a name: the field refers to a scene object, and the
    // RewardPanel component has to sit on that object.
    EXPECT_NE(c.RewardPanel->getComponent<RewardPanel>(), nullptr);
    ASSERT_TRUE(c.FX_AudioSource);
    EXPECT_NE(c.FX_AudioSource->getComponent<sc::AudioSource>(), nullptr);
    // Without this check an empty list would pass, since the loop below would have nothing to look
    // at.
    ASSERT_FALSE(c.SFX_Elements.BGMusicLoops.empty());
    for (const auto& music : c.SFX_Elements.BGMusicLoops) {
        ASSERT_TRUE(music);
        EXPECT_TRUE(music->getComponent<sc::AudioSource>()->isPlaying());
    }
    // The lose test below reads States[0] for the text and icon of reason 0, so the list needs at
    // least that entry.
    EXPECT_TRUE(c.ReasonBased);
    ASSERT_FALSE(c.States.empty());  // reason 0: the count-down ran out

    // Found by name by the work components when they start.
    for (const char* name : {"RoadBreakSound", "HouseBreakSound", "CranePickSound",
                             "StonePickSound", "ItemDropSound"}) {
        // Three things are needed for each sound: an object of exactly this name, an audio source
        // on it, and a clip named in that source.
        sc::SceneObject* o = run.engine().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* source = o->getComponent<sc::AudioSource>();
        ASSERT_NE(source, nullptr) << name;
        EXPECT_FALSE(source->clip.empty()) << name;
    }
    const GamePlay* hud = GamePlay::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->fader && hud->fallingCement && hud->checkPoint && hud->screenFade &&
                hud->vehicleCamera && hud->trov_GameController);
}

TEST(GamePlayScene, PauseButtonFreezesAndResumeCarriesOn) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    // The panel has to be closed first, because the count-down stands still while the instruction
    // is open.
    click(run, "Canvas/Instruction Panel/OK Button");
    EXPECT_FALSE(run.find("Canvas/Instruction Panel")->activeInHierarchy());
    run.seconds(2.2);
    ASSERT_NE(controllerOf(run), nullptr);
    Trov_GameController& c = *controllerOf(run);
    // Taken just before the pause, as the reference for both later checks: equal after the pause,
    // smaller after the resume.
    const float left = c.LevelTime;
    EXPECT_LT(left, c.currentRecord()->totalSeconds());  // the count-down runs once closed

    click(run, "Canvas/Pause Button");
    EXPECT_EQ(run.engine().time().timeScale(), 0);
    EXPECT_TRUE(run.find("Canvas/Pause Menu")->activeInHierarchy());
    run.seconds(3);
    // Exact equality is meant: with the time scale at 0, three seconds of running must take
    // nothing off the level time.
    EXPECT_EQ(c.LevelTime, left);

    click(run, "Canvas/Pause Menu/Window/Resume Button");
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    EXPECT_FALSE(run.find("Canvas/Pause Menu")->activeInHierarchy());
    run.seconds(2.2);
    EXPECT_LT(c.LevelTime, left);
}

// The back key (Escape in the window) works the same buttons: it closes the instruction panel,
// pauses, and resumes from the pause menu.
TEST(GamePlayScene, BackKeyClosesThePanelPausesAndResumes) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    // Press and release each get a frame of their own, so the next tap counts as a new press and
    // not as a key still held down.
    auto tapBack = [&] {
        run.engine().input().pressKey("Escape");
        run.frames(1);
        run.engine().input().releaseKey("Escape");
        run.frames(1);
    };
    tapBack();
    EXPECT_FALSE(run.find("Canvas/Instruction Panel")->activeInHierarchy());
    // The first tap must only close the panel. Had the same press also reached the pause button,
    // the time scale would be 0 here.
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    tapBack();
    EXPECT_EQ(run.engine().time().timeScale(), 0);
    EXPECT_TRUE(run.find("Canvas/Pause Menu")->activeInHierarchy());
    tapBack();
    EXPECT_EQ(run.engine().time().timeScale(), 1);
    EXPECT_FALSE(run.find("Canvas/Pause Menu")->activeInHierarchy());
}

TEST(GamePlayScene, ALossShowsTheReasonOnTheFailedPanel) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    ASSERT_NE(controllerOf(run), nullptr);
    Trov_GameController& c = *controllerOf(run);
    GameManager::Instance().NoOfRoadPatches = 3;  // 17 of Road 1's 20 slabs broken
    GameManager::Instance().GameLoose(0);
    run.seconds(c.GameLooseDelay + 0.5);
    EXPECT_TRUE(run.find("Canvas/Level Failed")->activeInHierarchy());
    // It says what was missed and how to do better, and Retry is one press away.
    EXPECT_EQ(run.component<sc::Text>("Canvas/Level Failed/Window/Work Done")->text,
              "17 OF 20 SLABS BROKEN");
    EXPECT_NE(run.component<sc::Text>("Canvas/Level Failed/Window/Hint")->text.find("DRILL"),
              std::string::npos);
    EXPECT_TRUE(c.Game_Elements.ReasonObject->activeInHierarchy());
    EXPECT_EQ(c.Game_Elements.GameOverText->text, c.States[0].Reason);
    EXPECT_EQ(c.Game_Elements.GameOverLogo->sprite, c.States[0].Icon);
    EXPECT_FALSE(run.find("Canvas/Level Complete")->activeInHierarchy());
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

TEST(GamePlayScene, TheCompletePanelsNextButtonGoesToTheNextLevel) {
    GameTestRun run;
    ASSERT_NO_FATAL_FAILURE(startRoad1(run));
    ASSERT_NE(controllerOf(run), nullptr);
    Trov_GameController& c = *controllerOf(run);
    // Completes tasks until the controller starts its outcome, without knowing how many the level
    // has. The guard allows ten calls at most, so a level that is never won fails at the panel
    // check below instead of looping forever.
    for (int guard = 10; !c.outcomeStarted() && guard > 0; --guard)
        GameManager::Instance().TaskComplete();
    run.seconds(c.GameWinDelay + 2.5);
    ASSERT_TRUE(run.find("Canvas/Level Complete")->activeInHierarchy());
    EXPECT_EQ(run.engine().time().timeScale(), 0);  // frozen: only the buttons work now

    click(run, "Canvas/Level Complete/Window/Next Button");
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    // The controller reference is still the one of level 1: what is checked is the loading screen
    // of the level being left.
    EXPECT_TRUE(c.Game_Elements.LoadingScreen->activeInHierarchy());
}

// The last level of a mode won: 5 s later the mode-complete panel opens over the frozen scene,
// and its PLAY IT! button goes on to level 1 of the next mode of the chain.
TEST(GamePlayScene, TheModeCompletePanelLeadsOnToTheNextMode) {
    const struct {
        LevelMode mode;
        int level;
        LevelMode next;
    } cases[] = {
        {LevelMode::RoadMode, 10, LevelMode::RailwayTrack},
        {LevelMode::RailwayTrack, 12, LevelMode::HouseMode},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        GameTestRun run;
        ASSERT_TRUE(loadLevel(run, k.mode, k.level));
        run.seconds(1.5);
        ASSERT_NE(controllerOf(run), nullptr);
        Trov_GameController& c = *controllerOf(run);
        ASSERT_EQ(c.playedLevel(), k.level);
        for (int guard = 10; !c.outcomeStarted() && guard > 0; --guard)
            GameManager::Instance().TaskComplete();
        run.seconds(c.GameWinDelay + 2.5);
        EXPECT_FALSE(run.find("Canvas/Mode Complete")->activeInHierarchy());
        run.seconds(3);
        ASSERT_TRUE(run.find("Canvas/Mode Complete")->activeInHierarchy());
        EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);

        EXPECT_EQ(GameManager::Instance().SelectedMode, k.next);

        click(run, "Canvas/Mode Complete/Window/Next Mode Button");
        EXPECT_EQ(GameManager::Instance().SelectedMode, k.next);
        // A mode whose levels are not authored yet sends the player back to the level selection.
        const auto& nextRecords =
            k.next == LevelMode::HouseMode ? c.HouseLevelData : c.NewLevelData;
        if (!nextRecords.empty()) {
            EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
        }
        EXPECT_TRUE(c.Game_Elements.LoadingScreen->activeInHierarchy());
    }
}

}  // namespace
}  // namespace sitecrew::testing
