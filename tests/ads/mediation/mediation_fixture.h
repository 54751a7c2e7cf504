/*
 * Builds a whole app run in the constructor and leaves the test to step it. Setup becomes the
 * device and the services of a TestRun, which then loads a generated scene: the manager's default
 * fields overlaid with the test's own. Loading does not complete the start-up, so a test first
 * moves time with settle or seconds, then acts on the manager. The effects are read back from the
 * two network modules, the backdrops' active flags and the log, all belonging to that one run.
 */
#pragma once
// A run with one persistent MyAdsManager (live identifiers, both networks configured) on a
// device of the given memory, with the simulated networks set by `ads` (the services file's
// "ads" section). The manager's object carries the two banner backdrops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_mediation_types.h"
#include "ads/my_ads_manager.h"
#include "platform/app/app.h"
#include "platform/online/primary_ad_network.h"
#include "platform/online/secondary_ad_network.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"

namespace sitecrew::testing {

struct MediationRun {
    // Tests fill this with designated initialisers, which must follow the order of declaration:
    // memoryMB, ads, fields, reachability. Whatever is left out keeps its default, a 4096 MB
    // device that is online.
    struct Setup {
        int memoryMB = 4096;
        nlohmann::json ads = nlohmann::json::object();
        // Extra scene fields of the manager (adPriority, adType, ...).
        nlohmann::json fields = nlohmann::json::object();
        sc::Reachability reachability = sc::Reachability::ViaLocalArea;
    };

    explicit MediationRun(Setup setup) {
        // The static makes the registration happen once per process, however many runs the tests
        // build, and before the first app is made.
        static const bool registered = [] {
            sc::App::addTypeRegistration(&registerAdMediationTypes);
            return true;
        }();
        (void)registered;
        sc::testing::TestRun::Options o;
        sc::DeviceProfile device;
        device.memoryMB = setup.memoryMB;
        device.reachability = setup.reachability;
        o.device = device;
        o.services = {{"ads", setup.ads}};
        run = std::make_unique<sc::testing::TestRun>(o);

        nlohmann::json manager = {{"type", "MyAdsManager"},
                                  {"adType", "LiveAds"},
                                  {"primaryInterstitalId", "inter"},
                                  {"primaryInterstitalId_Two_Gb", "inter-2gb"},
                                  {"primaryBannerId", "banner"},
                                  {"primaryBannerId_Two_Gb", "banner-2gb"},
                                  {"primaryAdaptiveId", "adaptive"},
                                  {"primaryAdaptiveTwoGb", "adaptive-2gb"},
                                  {"primaryRewardedId", "rewarded"},
                                  {"primaryRewardedInterstitalId", "rewarded-inter"},
                                  {"primaryOpenAppAdsId", "app-open"},
                                  {"secondaryId", "game-1"},
                                  {"secondaryInterstitalId", "Interstitial_Android"},
                                  {"secondaryRewardedId", "Rewarded_Android"}};
        // Replaces fields of the same name and adds new ones: {"adType", "TestAds"} takes the
        // place of "LiveAds" while the identifiers above stay.
        manager.update(setup.fields);
        // Both backdrops start inactive, so a test that finds one active knows it was switched on
        // during the run.
        const std::string scene =
            R"({"objects": [{"name": "Ads", "components": [)" + manager.dump() + R"(], "children": [
            {"name": "Backdrops", "children": [{"name": "SimpleBanner", "active": false},
                                               {"name": "AdaptiveScreen", "active": false}]}]}]})";
        auto loaded = run->loadScene(scene);
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(loaded) << loaded.error();
    }

    // Start-up done (networks initialised, first loads answered, app-open ad closed).
    void settle() { run->seconds(10); }
    void seconds(double s) { run->seconds(s); }

    MyAdsManager& manager() {
        MyAdsManager* m = MyAdsManager::Instance(run->engine());
        EXPECT_NE(m, nullptr);
        return *m;
    }
    sc::Engine& engine() { return run->engine(); }
    sc::PrimaryAdNetwork& primary() { return engine().module<sc::PrimaryAdNetwork>(); }
    sc::SecondaryAdNetwork& secondary() { return engine().module<sc::SecondaryAdNetwork>(); }
    // A path that finds no object counts as inactive.
    bool active(const std::string& path) {
        sc::SceneObject* o = run->find(path);
        return o && o->activeSelf();
    }
    // The count of a log line's exact text.
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& line : run->log().lines())
            if (line.text == text) ++n;
        return n;
    }

    // Public, so that tests can also load another scene or look up objects and components
    // directly.
    std::unique_ptr<sc::testing::TestRun> run;
};

}  // namespace sitecrew::testing
