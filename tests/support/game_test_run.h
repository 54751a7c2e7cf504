#pragma once
// A test app with every game type registered: for tests of gameplay and menu components.
//
//   sitecrew::testing::GameTestRun run;
//   ASSERT_TRUE(run.loadScene(R"({"objects": [...]})"));
//
// Header only: the test binaries that include it link the game library.
#include <utility>

#include "game_types.h"
#include "platform/app/app.h"
#include "scene_fixture.h"

namespace sitecrew::testing {

inline void useGameTypes() {
    static const bool added = [] {
        sc::App::addTypeRegistration(&registerGameTypes);
        return true;
    }();
    (void)added;
}

class GameTestRun : public sc::testing::TestRun {
public:
    GameTestRun() : TestRun((useGameTypes(), Options{})) {}
    explicit GameTestRun(Options o) : TestRun((useGameTypes(), std::move(o))) {}
};

}  // namespace sitecrew::testing
