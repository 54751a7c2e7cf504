/*
 * Exercises the rating panel from opening to closing: picking stars, filling them in turn, and
 * ending at the store or at a thank you. ShowRateUs has two roles, opening the panel when given
 * true and going to the store page when called without an argument. The fixture loads the scene
 * before each test, and the panel hides itself as it starts, so a test has to open it first. Going
 * to the store stores a preference that blocks the panel in later runs, while a thank you stores
 * nothing.
 */
#include "ads/rate_us.h"

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/services/preferences.h"
#include "platform/ui/image.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

// The stars start empty, and both end buttons and Content start inactive, so whatever is filled or
// shown later is the component's work.
constexpr const char* kScene = R"({"objects": [
    {"name": "RateUs", "components": [{"type": "RateUs", "TweenPanel": {"ref": "panel"},
        "Stars": [{"ref": "s1"}, {"ref": "s2"}, {"ref": "s3"}, {"ref": "s4"}, {"ref": "s5"}],
        "_RateUs": {"ref": "rate"}, "_ThankYou": {"ref": "thanks"},
        "StorePageUrl": "https://store.example/app?id="}],
     "children": [
        {"name": "Content", "active": false},
        {"name": "Panel", "id": "panel", "children": [
            {"name": "S1", "id": "s1", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "S2", "id": "s2", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "S3", "id": "s3", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "S4", "id": "s4", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "S5", "id": "s5", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "Rate", "id": "rate", "active": false},
            {"name": "Thanks", "id": "thanks", "active": false}]}]}]})";

class RateUsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::registerReporting();
        run_ = std::make_unique<sc::testing::TestRun>();
        load();
    }
    void load() {
        ASSERT_TRUE(run_->loadScene(kScene));
        // One frame lets the component start and hide its object.
        run_->frames(1);
    }
    RateUs& rate() { return *run_->component<RateUs>("RateUs"); }
    bool active(const char* path) { return run_->find(path)->activeInHierarchy(); }
    // Stars count from 1 here, matching the object names S1 to S5.
    float fill(int star) {
        return run_->component<sc::Image>("RateUs/Panel/S" + std::to_string(star))->fillAmount;
    }
    std::unique_ptr<sc::testing::TestRun> run_;
};

TEST_F(RateUsTest, MoreStarsThanRatingStarOfferTheStoreAndFillOneStarAfterAnother) {
    struct Case {
        int picked, filled;
        bool toStore;
    };
    // The step from 3 to 4 is where the store is offered. A pick of 9 is held to the five stars
    // that exist, and 0 fills none but still thanks the player.
    const Case cases[] = {{1, 1, false}, {3, 3, false}, {4, 4, true},
                          {5, 5, true},  {9, 5, true},  {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("picked " + std::to_string(c.picked));
        // The same panel serves every case, so stars from the previous pick must be cleared: the
        // last case expects none filled right after one that filled all five.
        rate().ShowRateUs(true);
        run_->engine().time().setTimeScale(0);  // over a frozen screen: the fill runs in real time
        rate().OnclickStars(c.picked);
        EXPECT_EQ(active("RateUs/Panel/Rate"), c.toStore);
        EXPECT_EQ(active("RateUs/Panel/Thanks"), !c.toStore);
        if (c.filled > 1) {
            // Each star takes about 0.1 s, so at 0.15 s the first is full and the second is part
            // way.
            run_->seconds(0.15);
            EXPECT_FLOAT_EQ(fill(1), 1);
            EXPECT_LT(fill(2), 1) << "one star at a time";
        }
        // The wait grows with the pick and leaves a margin: three stars get 0.5 s here on top of
        // the 0.15 s already passed.
        run_->seconds(0.1 * c.filled + 0.2);
        for (int s = 1; s <= 5; ++s) {
            EXPECT_FLOAT_EQ(fill(s), s <= c.filled ? 1.0f : 0.0f) << "star " << s;
            EXPECT_EQ(
                run_->component<sc::Image>("RateUs/Panel/S" + std::to_string(s))->raycastTarget,
                s <= c.filled)
                << "clickable again once filled, star " << s;
        }
        EXPECT_EQ(rate().index, c.filled);
    }
}

TEST_F(RateUsTest, ALaterPickStopsTheEarlierFill) {
    rate().ShowRateUs(true);
    rate().OnclickStars(5);
    // By now the first fill has not reached star 3. Had it gone on beside the second, star 3 would
    // be full after the next second.
    run_->seconds(0.15);
    rate().OnclickStars(2);
    run_->seconds(1);
    EXPECT_EQ(rate().index, 2);
    EXPECT_FLOAT_EQ(fill(3), 0);
    EXPECT_TRUE(active("RateUs/Panel/Thanks"));
}

TEST_F(RateUsTest, TheStorePageIsOfferedOnceAndThePanelNeverShowsAgain) {
    EXPECT_FALSE(active("RateUs")) << "hidden when it starts";
    rate().ShowRateUs(true);
    EXPECT_TRUE(active("RateUs"));
    EXPECT_TRUE(active("RateUs/Content"));
    run_->seconds(0.5);
    // Full scale after half a second shows that the opening animation has finished.
    EXPECT_FLOAT_EQ(run_->find("RateUs/Panel")->transform().localScale().x, 1);

    rate().ShowRateUs();  // the store button
    // The address is StorePageUrl with the application's id appended.
    EXPECT_EQ(run_->app().application().openedURLs(),
              (std::vector<std::string>{"https://store.example/app?id=com.sitecrew.game"}));
    EXPECT_FALSE(active("RateUs"));
    EXPECT_EQ(run_->engine().preferences().getInt("RateUs"), 1);

    run_->relaunch();
    // SetUp ran only once, before the relaunch, so the scene has to be loaded again by hand.
    load();
    rate().ShowRateUs(true);
    EXPECT_FALSE(active("RateUs"));
    EXPECT_TRUE(run_->log().contains(sc::LogLevel::Info, "Already Rated"));
}

TEST_F(RateUsTest, ThankYouClosesThePanelAndLeavesItOfferable) {
    rate().ShowRateUs(true);
    rate().OnclickStars(2);
    rate().ThankYou();
    EXPECT_FALSE(active("RateUs"));
    // Zero means that no rating was recorded, which is why the panel can open again below.
    EXPECT_EQ(run_->engine().preferences().getInt("RateUs"), 0);
    rate().ShowRateUs(true);
    EXPECT_TRUE(active("RateUs"));
}

}  // namespace
}  // namespace sitecrew
