/*
 * Plays a list of levels one after another as a state machine that beforeFrame advances once per
 * frame. A level goes from Loading through Starting and Playing to a wait for its outcome panel,
 * after which goNext asks for the next level or ends in Done. Every level passes through endLevel,
 * which prints the result line, adds to the totals and skips the panel wait when the level failed
 * without an outcome from the game. prepare() has to run before the first scene, because
 * beforeFrame waits for that scene but does not request it. Loading and panel waits use real time,
 * level limits use game time.
 */
#include "tools/autoplay_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/scenes.h"
#include "level/trov_game_controller.h"
#include "platform/app/app.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_pointer.h"

namespace sc {

namespace {

using sitecrew::GameManager;
using sitecrew::Trov_GameController;

constexpr double kInstructionDelay = 0.5;  // real s a player takes to read an instruction
// Real s between an outcome panel showing and moving on; the analytics report of the outcome
// goes out 0.6 s after it is asked for.
constexpr double kPanelSettle = 1.0;
constexpr double kPanelTimeout = 15;      // real s for an outcome panel to show
constexpr double kModePanelTimeout = 15;  // real s for the mode-complete panel (shows after 5)
constexpr double kStartTimeout = 10;      // real s for the scene to load and the level to start
constexpr double kEndGrace = 60;          // game s past a timed level's limit
constexpr double kUntimedWait = 120;      // game s after the last step of an untimed level

std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// "150" for whole seconds, "92.5" otherwise.
std::string limitText(double v) {
    return std::fabs(v - std::round(v)) < 1e-6 ? std::to_string(static_cast<long long>(v))
                                               : fixed1(v);
}

// Without a save instance this reads as 0, so the coin difference of a level is still defined.
int saveCoins() {
    return sitecrew::SaveData::Instance ? sitecrew::SaveData::Instance->Coins : 0;
}

// Null both when no object has the tag and when the tagged object lacks the component; callers
// treat the two alike.
Trov_GameController* findController(Engine& engine) {
    SceneObject* o = engine.findWithTag("GameController");
    return o ? o->getComponent<Trov_GameController>() : nullptr;
}

// The button under `panel` whose scene-bound click calls the level controller's `op`.
Button* buttonCalling(SceneObject& panel, const std::string& op) {
    // Matching on the bound call instead of the button's name or caption keeps this working when
    // the panel is laid out or worded differently. The first match wins.
    for (Button* b : panel.getComponentsInChildren<Button>())
        for (const auto& call : b->onClick.calls())
            if (call.component == "Trov_GameController" && call.op == op) return b;
    return nullptr;
}

// A handle whose object is gone counts as not shown, and so does a panel that is active itself but
// sits under an inactive parent.
bool shown(const Handle<SceneObject>& panel) {
    const SceneObject* o = panel.get();
    return o && o->activeInHierarchy();
}

}  // namespace

AutoplaySession::AutoplaySession(std::vector<AutoplayLevel> levels, bool summary)
    : levels_(std::move(levels)), summary_(summary) {}

bool AutoplaySession::endsTheGame(const AutoplayLevel& level) {
    return level.mode == sitecrew::LevelMode::SnowMode && level.level >= level.modeLevels;
}

void AutoplaySession::prepare() const {
    // current() indexes without a check, so an empty list has to stop here.
    if (levels_.empty()) return;
    GameManager& game = GameManager::Instance();
    game.SelectedMode = current().mode;
    // ModeIndex repeats SelectedMode as a number; the two are set together here and in loadLevel
    // so that they cannot disagree.
    game.ModeIndex = static_cast<int>(current().mode);
    game.CurrentLevel = current().level;
}

bool AutoplaySession::beforeFrame(App& app, std::ostream& out) {
    Engine& engine = app.engine();
    const double now = engine.time().realtimeSinceStartup();
    switch (phase_) {
        case Phase::Loading: {
            const Scene* scene = engine.scenes().activeScene();
            // The scene name alone is not enough: between two levels the old gameplay scene is
            // still active under the same name. Requiring more loads than goNext counted makes
            // sure that a new scene is in place. For the first level loadsSeen_ is 0, so the first
            // finished load will do.
            if (engine.scenes().loadsDone() > loadsSeen_ && scene &&
                scene->name() == sitecrew::sceneName(sitecrew::Scenes::GamePlay)) {
                phase_ = Phase::Starting;
                // Restarting the clock gives the level start its own 10 s, separate from the 10 s
                // allowed for the load.
                phaseRealTime_ = now;
            } else if (now - phaseRealTime_ > kStartTimeout) {
                endLevel(engine, out, "the gameplay scene did not load");
            }
            break;
        }
        case Phase::Starting:
            startLevel(engine, out);
            break;
        case Phase::Playing:
            play(engine, out);
            break;
        case Phase::Ended:
        case Phase::ModePanel:
            afterOutcome(engine, out);
            break;
        case Phase::Done:
            break;
    }
    return phase_ != Phase::Done;
}

void AutoplaySession::startLevel(Engine& engine, std::ostream& out) {
    const double now = engine.time().realtimeSinceStartup();
    Trov_GameController* c = findController(engine);
    const AutoplayLevel& L = current();
    // The controller can exist before it has a record, or hold another level than the one asked
    // for, so all of this is polled each frame until it matches or the timeout passes.
    if (!c || !c->currentRecord() || c->playedMode() != L.mode || c->playedLevel() != L.level) {
        if (now - phaseRealTime_ > kStartTimeout)
            endLevel(engine, out,
                     c ? "the level controller did not start this level (no level record?)"
                       : "no level controller (tag GameController) in the scene");
        return;
    }
    // Kept as a handle because the controller may disappear between frames; play and afterOutcome
    // then get null and end their wait.
    controller_ = c->handle<Trov_GameController>();
    const sitecrew::Level_Data* record = c->currentRecord();
    // A limit of 0 marks the level as untimed for play and endLevel.
    limit_ = record->isTimeBased ? record->totalSeconds() : 0;
    startGameTime_ = engine.time().time();
    coinsBefore_ = saveCoins();
    steps_ = std::make_unique<AutoplaySteps>(L.solution.steps);
    stepsDoneAt_.reset();
    instructionShownAt_.reset();
    phase_ = Phase::Playing;
    // The first step is ticked in the same frame, so no frame of the level's time is lost to the
    // phase change.
    play(engine, out);
}

void AutoplaySession::play(Engine& engine, std::ostream& out) {
    Trov_GameController* c = controller_.get();
    if (!c) return endLevel(engine, out, "the level controller is gone");
    // Checked before the steps are ticked, so once the game has decided the level, a step that
    // could no longer be done does not replace that result with a failure.
    if (c->levelEnded()) return endLevel(engine, out, "");
    closeInstructions(engine);
    const auto status = steps_->tick(engine, false);
    if (status == AutoplaySteps::Status::Failed) return endLevel(engine, out, steps_->failure());
    const double now = engine.time().time();
    // Set only once: the untimed wait counts from the first frame on which the steps were
    // finished, not from the latest.
    if (status == AutoplaySteps::Status::Finished && !stepsDoneAt_) stepsDoneAt_ = now;
    const double elapsed = now - startGameTime_;
    // A 150 s level is given up once more than 210 s of game time have passed. An untimed level
    // has no such cap and is given up only 120 s after its steps are done.
    if (limit_ > 0 && elapsed > limit_ + kEndGrace)
        endLevel(engine, out,
                 "the level did not end within " + limitText(limit_ + kEndGrace) +
                     " s (is the instruction panel closing and the timer running?)");
    else if (limit_ <= 0 && stepsDoneAt_ && now - *stepsDoneAt_ > kUntimedWait)
        endLevel(
            engine, out,
            "the level did not end within " + limitText(kUntimedWait) + " s after the last step");
}

void AutoplaySession::closeInstructions(Engine& engine) {
    Trov_GameController* c = controller_.get();
    SceneObject* panel = c ? c->Game_Elements.InstructionPanel.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) {
        // Forgetting the time here gives a panel that opens later its own full delay.
        instructionShownAt_.reset();
        return;
    }
    const double now = engine.time().realtimeSinceStartup();
    if (!instructionShownAt_) instructionShownAt_ = now;
    // The small tolerance keeps a difference that rounding leaves just under 0.5 from costing
    // another frame.
    if (now - *instructionShownAt_ + 1e-9 < kInstructionDelay) return;
    instructionShownAt_ = now;  // tried again half a second later if it stays open
    Button* button = panel->getComponentInChildren<Button>();
    if (!button) {
        engine.log().warning("Autoplay: the instruction panel has no button to close it");
        return;
    }
    // The pointer click is tried first because it goes the way a player's click does; the direct
    // press keeps the run going when the pointer cannot reach the button.
    if (auto r = clickUiObject(engine, button->object()); !r) {
        engine.log().warning("Autoplay: the instruction panel's button cannot be clicked (" +
                             r.error() + "); pressed from code instead");
        button->click();
    }
}

void AutoplaySession::endLevel(Engine& engine, std::ostream& out, std::string failure) {
    const AutoplayLevel& L = current();
    Trov_GameController* c = controller_.get();
    GameManager& game = GameManager::Instance();
    // A win needs all three: no failure from the session, a controller that still exists, and a
    // game that does not report a loss.
    const bool won = failure.empty() && c && !game.isLost();
    const bool started = phase_ == Phase::Playing;
    double used = 0;
    // With a 150 s limit and 75.5 s left, 74.5 s were used. Time left below zero is clamped, so
    // running out of time gives exactly 150.0. A level that never reached Playing counts 0 s and 0
    // coins.
    if (started)
        used = limit_ > 0 && c ? limit_ - std::max(0.0f, c->LevelTime)
                               : engine.time().time() - startGameTime_;
    const long long coins = started ? static_cast<long long>(saveCoins()) - coinsBefore_ : 0;
    const std::string of = limit_ > 0 ? " of " + limitText(limit_) + " s" : " (untimed)";
    std::string line = L.modeName + " " + std::to_string(L.level) + ": ";
    if (won) {
        line += "won in " + fixed1(used) + " s" + of;
    } else {
        std::string reason = failure;
        // An empty failure means the game ended the level itself, so the reason is worked out from
        // the timer.
        if (reason.empty())
            reason = limit_ > 0 && c && c->LevelTime <= 0 ? "time up" : "the game lost the level";
        line += "lost (" + reason + ") after " + fixed1(used) + " s" + of;
    }
    line += ", " + std::to_string(coins) + " coins";
    out << line << "\n";
    if (Trace* trace = engine.trace())
        trace->write("autoplay_level", {{"mode", L.modeName},
                                        {"level", L.level},
                                        {"won", won},
                                        {"seconds", used},
                                        {"limit", limit_},
                                        {"coins", coins},
                                        {"failure", failure}});
    // Inputs the steps still hold must be let go before the steps are destroyed, or they would
    // carry over into the next level.
    if (steps_) steps_->releaseAll(engine);
    steps_.reset();
    wonLevel_ = won;
    coins_ += coins;
    playSeconds_ += used;
    if (won)
        ++won_;
    else
        ++failures_;
    panelShownAt_.reset();
    phaseRealTime_ = engine.time().realtimeSinceStartup();
    // The session gave up on the level here, so there is no outcome panel to wait for.
    if (!failure.empty()) return goNext(engine, out);
    // The Tunnel stands outside the mode chain: its last level ends on the level-complete panel.
    const bool completesMode = L.level >= L.modeLevels && L.mode != sitecrew::LevelMode::TunnelMode;
    // Winning level 10 of 10 waits for the mode-complete panel; losing it waits for the
    // level-failed panel like any other loss.
    phase_ = won && completesMode ? Phase::ModePanel : Phase::Ended;
}

void AutoplaySession::afterOutcome(Engine& engine, std::ostream& out) {
    const double now = engine.time().realtimeSinceStartup();
    Trov_GameController* c = controller_.get();
    if (!c) return goNext(engine, out);
    const bool modePanel = phase_ == Phase::ModePanel;
    const Handle<SceneObject>& panel = modePanel   ? c->ModeComepltePanel
                                       : wonLevel_ ? c->Game_Elements.LevelComplete
                                                   : c->Game_Elements.LevelFailed;
    // The first sighting is kept, so the settle time runs on even if the panel hides again.
    if (!panelShownAt_ && shown(panel)) panelShownAt_ = now;
    if (!panelShownAt_) {
        if (now - phaseRealTime_ > (modePanel ? kModePanelTimeout : kPanelTimeout)) {
            out << current().modeName << " " << current().level << ": the "
                << (modePanel   ? "mode-complete"
                    : wonLevel_ ? "level-complete"
                                : "level-failed")
                << " panel did not open\n";
            // Counted on top of the level's own result: a won level whose panel stays shut remains
            // in won_ but still makes the exit code 1.
            ++failures_;
            goNext(engine, out);
        }
        return;
    }
    if (now - *panelShownAt_ < kPanelSettle) return;
    if (modePanel) {
        out << current().modeName << ": mode complete (the mode-complete panel shows)\n";
        if (Trace* trace = engine.trace())
            trace->write("autoplay_mode_complete", {{"mode", current().modeName}});
        // The last Snow level ends the game: its final panel shows before the mode's panel.
        if (endsTheGame(current())) {
            if (shown(c->Game_Elements.FinalComplete)) {
                out << "the game is complete (the final panel shows)\n";
                if (Trace* trace = engine.trace()) trace->write("autoplay_game_complete", {});
            } else {
                out << current().modeName << " " << current().level
                    << ": the final panel did not open\n";
                ++failures_;
            }
        }
    }
    goNext(engine, out);
}

void AutoplaySession::goNext(Engine& engine, std::ostream& out) {
    const AutoplayLevel& played = current();
    // While the phase is Loading, Starting or Playing, the call came from a level that was given
    // up, which has no level-complete panel to go on from. This is read before phase_ changes
    // below.
    const bool won = wonLevel_ && phase_ != Phase::Loading && phase_ != Phase::Starting &&
                     phase_ != Phase::Playing;
    // played was taken before this increment and still refers to the old level; current() gives
    // the next one from here on.
    if (++index_ >= levels_.size()) {
        phase_ = Phase::Done;
        if (summary_)
            out << "all: " << won_ << " of " << levels_.size() << " levels won, "
                << fixed1(playSeconds_) << " s of play, " << coins_ << " coins\n";
        return;
    }
    const AutoplayLevel& next = current();
    // Noted before the click or the load request below, so a load that finishes at once is still
    // seen as new.
    loadsSeen_ = engine.scenes().loadsDone();
    phaseRealTime_ = engine.time().realtimeSinceStartup();
    phase_ = Phase::Loading;
    controller_.reset();
    // A player goes on from the level-complete panel when the next level follows this one.
    Trov_GameController* c = findController(engine);
    // After winning road 3 of 10, road 4 is reached by the button. Road 5, another mode or a lost
    // level goes through loadLevel.
    if (won && c && next.mode == played.mode && next.level == played.level + 1 &&
        played.level < played.modeLevels) {
        SceneObject* panel = c->Game_Elements.LevelComplete.get();
        Button* button = panel ? buttonCalling(*panel, "NextLevel") : nullptr;
        if (!button) {
            out << played.modeName << " " << played.level
                << ": the level-complete panel has no NextLevel button; loading the next level\n";
        } else if (auto r = clickUiObject(engine, button->object()); !r) {
            out << played.modeName << " " << played.level << ": cannot click the Next button ("
                << r.error() << "); loading the next level\n";
        } else {
            // The game itself picks the level after the click. If it picks a different one, the
            // check in startLevel never matches and the level fails on its timeout.
            return;
        }
    }
    loadLevel(engine, next);
}

// Sets the same state as prepare(), then asks for the scene; beforeFrame notices the finished load
// through loadsDone().
void AutoplaySession::loadLevel(Engine& engine, const AutoplayLevel& level) {
    GameManager& game = GameManager::Instance();
    game.SelectedMode = level.mode;
    game.ModeIndex = static_cast<int>(level.mode);
    game.CurrentLevel = level.level;
    engine.scenes().loadScene(std::string(sitecrew::sceneName(sitecrew::Scenes::GamePlay)));
}

}  // namespace sc
