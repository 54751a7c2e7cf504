// The panel relay: its event lists run on every enable and disable, and a scene that binds it to
// the banner works without any ad manager in the run.
#include "ads/enable_disable_event_handler.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "switches_fixture.h"

namespace sitecrew {
namespace {

using sc::LogLevel;
using testing::makeRun;

// A panel whose enable hides the banner and whose disable switches a marker off; no manager.
constexpr const char* kPanelScene = R"({"objects": [
    {"name": "Marker"},
    {"name": "Panel", "id": "panel", "components": [{"type": "EnableDisableEventHandler",
        "onEnableEvent": [{"target": {"ref": "panel"}, "component": "EnableDisableEventHandler",
                           "op": "HideBanner"}],
        "onDisableEvent": [{"target": {"path": "Marker"}, "component": "SceneObject",
                            "op": "setActive", "arg": false},
                           {"target": {"ref": "panel"}, "component": "EnableDisableEventHandler",
                            "op": "ShowBanner", "arg": 1}]}]}]})";

int hideWarnings(sc::testing::TestRun& run) {
    int n = 0;
    for (const auto& l : run.log().lines())
        n += l.level == LogLevel::Warning && l.text == " Ads Instance Not Found !";
    return n;
}

TEST(EnableDisableEventHandler, RunsItsListsOnEveryEnableAndDisable) {
    auto run = makeRun();
    ASSERT_TRUE(run->loadScene(kPanelScene));
    run->frames(1);
    // Created enabled: the enable list ran once, through the facade (which finds no manager).
    EXPECT_EQ(hideWarnings(*run), 1);
    sc::SceneObject* panel = run->find("Panel");
    sc::SceneObject* marker = run->find("Marker");
    panel->setActive(false);
    EXPECT_FALSE(marker->activeSelf());
    marker->setActive(true);
    panel->setActive(true);
    EXPECT_EQ(hideWarnings(*run), 2);
    EXPECT_TRUE(marker->activeSelf());
    // The component alone, too.
    run->component<EnableDisableEventHandler>("Panel")->setEnabled(false);
    EXPECT_FALSE(marker->activeSelf());
    run->component<EnableDisableEventHandler>("Panel")->setEnabled(true);
    EXPECT_EQ(hideWarnings(*run), 3);
    run->frames(1);
    EXPECT_EQ(run->log().count(LogLevel::Error), 0);
}

// Offline the facade returns before looking for the manager: no line at all.
TEST(EnableDisableEventHandler, OfflineHideBannerIsQuiet) {
    auto run = makeRun(nlohmann::json::object(), sc::Reachability::NotReachable);
    ASSERT_TRUE(run->loadScene(kPanelScene));
    run->frames(1);
    EXPECT_EQ(hideWarnings(*run), 0);
    EXPECT_EQ(run->log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace sitecrew
