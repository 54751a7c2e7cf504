// Breaker: placed disabled, it shatters its object on the first frame after it is enabled.
#include "materials/breaker.h"

#include <gtest/gtest.h>

#include "game_test_run.h"

namespace sitecrew {
namespace {

TEST(Breaker, ShattersItsObjectOnceEnabled) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "Patch", "components": [{"type": "BoxCollider"}, {"type": "Breaker", "enabled": false}]}
    ]})"));
    run.seconds(1);
    sc::SceneObject* patch = run.find("Patch");
    ASSERT_TRUE(patch->activeSelf()) << "a disabled breaker does nothing";
    const std::size_t before = run.engine().scenes().activeScene()->roots().size();
    patch->getComponent<Breaker>()->setEnabled(true);
    run.frames(1);
    EXPECT_FALSE(patch->activeSelf()) << "the object gave way to its debris";
    EXPECT_GT(run.engine().scenes().activeScene()->roots().size(), before);
}

}  // namespace
}  // namespace sitecrew
