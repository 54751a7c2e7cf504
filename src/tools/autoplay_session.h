#pragma once
// The autoplay's level loop: plays a list of levels in the gameplay scene like a player.
//
// Each level: wait for the scene's level controller to start the level, then run the solution's
// steps while closing every instruction panel about half a second after it shows (its button,
// clicked through the pointer). When the controller ends the level, one line goes out:
//   road 3: won in 74.5 s of 150 s, 500 coins
//   road 3: lost (time up) after 150.0 s of 150 s, 0 coins
//   road 5: won in 60.2 s (untimed), 0 coins
// (seconds used: limit minus the time left, or game time since the start when untimed; coins:
// the save's coins after minus before). A step that cannot be done loses the level with its
// message. Then, once the outcome panel shows: the next level of the list when it is the
// following level of the mode is reached through the level-complete panel's NextLevel button;
// any other next level by setting the game state and loading the gameplay scene. After a mode's
// last level is won, the game's mode-complete panel must open; that ends the mode. After the
// last Snow level the final panel must show too ("the game is complete"). With `summary` the
// run ends with one line: levels won of levels played, seconds of play, coins.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_level_data.h"
#include "platform/scene/handle.h"
#include "tools/autoplay_solution.h"
#include "tools/autoplay_steps.h"

namespace sitecrew {
class Trov_GameController;
}

namespace sc {

class App;
class Engine;

struct AutoplayLevel {
    sitecrew::LevelMode mode = sitecrew::LevelMode::RoadMode;
    std::string modeName;  // "road"
    int level = 1;
    int modeLevels = 10;  // levels of the mode: the last one completes it
    AutoplaySolution solution;
};

class AutoplaySession {
public:
    explicit AutoplaySession(std::vector<AutoplayLevel> levels, bool summary = false);

    // The last level of the Snow mode: winning it ends the game with the final panel.
    static bool endsTheGame(const AutoplayLevel& level);

    // The game state for the first level, before the first scene.
    void prepare() const;
    // Before each frame; false once every level has been played.
    bool beforeFrame(App& app, std::ostream& out);
    // 0 when every level was won (and each mode completed showed its panel), else 1.
    int exitCode() const { return failures_ > 0 ? 1 : 0; }
    int levelsWon() const { return won_; }
    long long coinsTotal() const { return coins_; }
    double playSeconds() const { return playSeconds_; }

private:
    enum class Phase { Loading, Starting, Playing, Ended, ModePanel, Done };

    void startLevel(Engine& engine, std::ostream& out);
    void play(Engine& engine, std::ostream& out);
    void closeInstructions(Engine& engine);
    // `failure` is taken by value: it is often the ended steps' own message, freed here.
    void endLevel(Engine& engine, std::ostream& out, std::string failure);
    void afterOutcome(Engine& engine, std::ostream& out);
    void goNext(Engine& engine, std::ostream& out);
    void loadLevel(Engine& engine, const AutoplayLevel& level);

    const AutoplayLevel& current() const { return levels_[index_]; }

    std::vector<AutoplayLevel> levels_;
    bool summary_ = false;
    std::size_t index_ = 0;
    Phase phase_ = Phase::Loading;
    int loadsSeen_ = 0;  // the scene loads counted when the current level was asked for
    Handle<sitecrew::Trov_GameController> controller_;
    std::unique_ptr<AutoplaySteps> steps_;
    double startGameTime_ = 0;
    float limit_ = 0;  // seconds; 0 untimed
    int coinsBefore_ = 0;
    bool wonLevel_ = false;
    std::optional<double> stepsDoneAt_;         // game time the last step finished
    double phaseRealTime_ = 0;                  // real time the current wait began
    std::optional<double> panelShownAt_;        // real time the outcome panel was first seen
    std::optional<double> instructionShownAt_;  // real time the instruction panel showed
    int failures_ = 0, won_ = 0;
    long long coins_ = 0;
    double playSeconds_ = 0;  // seconds used, summed over the levels played
};

}  // namespace sc
