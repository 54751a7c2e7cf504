/*
 * Checks when the rewarded video offer stays hidden: when no video is loaded, and for the rest of
 * a run once one has paid.
 */
#include "ads/trov_offer_wall.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

// The wall is not marked inactive, so finding it hidden shows that the component hid it.
constexpr const char* kScene = R"({"objects": [
    {"name": "Offer", "components": [{"type": "Trov_OfferWall", "OfferWall": {"ref": "wall"}}]},
    {"name": "Wall", "id": "wall"}]})";

constexpr const char* kNotAvailable = "Rewarded Video Not Available !";

class OfferWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerReporting();
        run_ = std::make_unique<sc::testing::TestRun>();
    }
    void load() {
        ASSERT_TRUE(run_->loadScene(kScene));
        run_->seconds(1);
    }
    bool wallShown() { return run_->find("Wall")->activeSelf(); }
    std::unique_ptr<sc::testing::TestRun> run_;
};

TEST_F(OfferWallTest, WithoutALoadedVideoItLogsAndStaysHidden) {
    load();  // no ad manager in the scene
    EXPECT_FALSE(wallShown());
    EXPECT_TRUE(run_->log().contains(sc::LogLevel::Info, kNotAvailable));
}

TEST_F(OfferWallTest, OnceAVideoTakenThroughItPaidTheOfferIsNotMadeAgainThisRun) {
    load();
    // The completion call is made directly, so the test needs neither an ad manager nor a real
    // video.
    run_->component<Trov_OfferWall>("Offer")->RewardedVideoCompleted();
    EXPECT_TRUE(GameManager::Instance().SessionAd);
    EXPECT_FALSE(wallShown());

    // The first load already logged the message. Without clearing, the later check that it is
    // absent would fail on that old line.
    run_->log().clear();
    load();  // the next scene with an offer
    EXPECT_FALSE(wallShown());
    EXPECT_FALSE(run_->log().contains(kNotAvailable)) << "not even asked";

    // The flag outlasts scene loads but belongs to the run, so a relaunch has to reset it.
    run_->relaunch();
    EXPECT_FALSE(GameManager::Instance().SessionAd) << "a new run offers again";
}

}  // namespace
}  // namespace sitecrew
