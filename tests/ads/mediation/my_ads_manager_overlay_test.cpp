// The overlay that stands for a full-screen ad on the desktop.
#include "mediation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sitecrew {
namespace {

using sc::AdFormat;
using testing::MediationRun;

TEST(MyAdsManagerOverlay, CoversAFullScreenAdAndItsCloseButtonDismissesIt) {
    // The ad would stay for a minute without the button.
    MediationRun run({.memoryMB = 2048,
                      .ads = {{"primary", {{"interstitial", {{"dismissAt", 60}}}}}},
                      .fields = {{"secondaryInterstitalId", ""}}});
    run.settle();
    // No overlay exists before the show, so the one found below belongs to this ad.
    EXPECT_EQ(run.run->find("AdOverlay"), nullptr);
    run.manager().ShowInterstitialAds();
    run.seconds(0.5);
    ASSERT_NE(run.run->find("AdOverlay"), nullptr);
    auto* text = run.run->component<sc::Text>("AdOverlay/Label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Ad");
    auto* close = run.run->component<sc::Button>("AdOverlay/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->click());
    // About one second after the show, far from the configured 60, the ad is gone: the click ended
    // it. The single dismissed event shows that the button went through the network's normal
    // dismissal and did not just remove the overlay.
    run.seconds(0.5);
    EXPECT_EQ(run.run->find("AdOverlay"), nullptr);
    EXPECT_EQ(run.primary().countEvents(AdFormat::Interstitial, "dismissed"), 1);
    run.seconds(2);  // closed: the next interstitial is loaded
    EXPECT_TRUE(run.manager().isprimaryInterstitialLoaded());
}

// Nobody clicks here. The overlay is still up 0.5 s after the show and gone by 2.5 s, together
// with the secondary network's completion event, so it follows the ad's own end on that network
// too.
TEST(MyAdsManagerOverlay, HeadlessTheConfiguredDismissalClosesAdAndOverlay) {
    MediationRun run({.memoryMB = 4096, .fields = {{"adPriority", "Secondary"}}});
    run.settle();
    run.manager().ShowInterstitialAds();
    run.seconds(0.5);
    EXPECT_NE(run.run->find("AdOverlay"), nullptr);
    run.seconds(2);
    EXPECT_EQ(run.run->find("AdOverlay"), nullptr);
    EXPECT_EQ(run.secondary().countEvents(AdFormat::Interstitial, "showComplete"), 1);
}

}  // namespace
}  // namespace sitecrew
