// Every screen of the game, at phone and desktop sizes, with the ad layer's banner and its ad
// box showing: nothing of ours (HUD element, panel, button, text) lies under an ad rect or
// leaves the screen. Panels count while hidden too, since they are laid out the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay_content.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace sitecrew::testing {
namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {720, 1280}};

// A run at that screen size with the splash screen's persistent services (the ad manager and
// its banner backdrops) alive, and every content file the screens read.
struct LayoutRun {
    explicit LayoutRun(Screen s) : run(options(s)) {
        namespace fs = std::filesystem;
        const fs::path root = fs::path(SITECREW_SOURCE_DIR) / "content";
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".json") {
                const std::string rel = fs::relative(e.path(), root).generic_string();
                if (rel.rfind("solutions/", 0) != 0) run.addFile(rel, contentFile(rel));
            }
        nlohmann::json splash = nlohmann::json::parse(contentFile("scenes/SplashScreen.json"));
        nlohmann::json services = {{"objects", nlohmann::json::array()}};
        for (const auto& o : splash["objects"])
            if (o.value("name", "") == "Services") services["objects"].push_back(o);
        auto loaded = run.loadScene(services.dump(), "Services");
        EXPECT_TRUE(loaded) << loaded.error();
        run.frames(2);
    }
    static sc::testing::TestRun::Options options(Screen s) {
        sc::testing::TestRun::Options o;
        sc::DeviceProfile d;
        d.screenWidth = s.width;
        d.screenHeight = s.height;
        o.device = d;
        return o;
    }
    // The banner always; the ad box too when asked.
    void showAds(bool box) {
        run.find("Services/Backdrops/SimpleBanner")->setActive(true);
        run.find("Services/Backdrops/AdaptiveScreen")->setActive(box);
    }
    GameTestRun run;
};

void collect(sc::SceneObject& o, std::vector<sc::SceneObject*>& out) {
    out.push_back(&o);
    for (int i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->object(), out);
}

// Each of our graphics under an ad rect or off the screen, one line each.
std::string misplaced(GameTestRun& run, Screen s) {
    const std::vector<sc::Rect> ads = run.engine().module<sc::UiSafeArea>().reservedRects();
    EXPECT_FALSE(ads.empty());
    std::vector<sc::SceneObject*> all;
    for (sc::SceneObject* root : run.engine().scenes().activeScene()->roots())
        collect(*root, all);
    std::ostringstream out;
    constexpr float kSlack = 0.5f;  // pixels of rounding
    for (sc::SceneObject* o : all) {
        // Texts, and the graphics that take touches (buttons, panel windows); the scenery
        // drawn on a canvas (skyline blocks and the like) may run off the edge.
        const auto* g = o->getComponent<sc::Graphic>();
        if (!g || !(g->raycastTarget || o->getComponent<sc::Text>())) continue;
        auto placed = sc::placeOnScreen(*o);
        if (!placed || !placed->rootCanvas || placed->rootCanvas->ignoreSafeArea) continue;
        const sc::Rect r = placed->screenRect();
        if (r.width <= kSlack || r.height <= kSlack) continue;
        const bool off = r.x < -kSlack || r.y < -kSlack || r.xMax() > s.width + kSlack ||
                         r.yMax() > s.height + kSlack;
        bool under = false;
        for (const sc::Rect& a : ads)
            under = under || (r.x < a.xMax() - kSlack && a.x < r.xMax() - kSlack &&
                              r.y < a.yMax() - kSlack && a.y < r.yMax() - kSlack);
        if (off || under)
            out << "  " << o->path() << (off ? " leaves the screen" : " is under an ad") << " ["
                << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]\n";
    }
    return out.str();
}

void checkScene(const char* scene, bool box, Screen s, void (*load)(GameTestRun&)) {
    SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" +
                 std::to_string(s.height) + (box ? " with the ad box" : " with the banner"));
    LayoutRun l(s);
    load(l.run);
    l.run.frames(2);
    l.showAds(box);
    EXPECT_EQ(misplaced(l.run, s), "");
}

void loadMenu(GameTestRun& run, const char* name) {
    auto loaded = run.loadScene(contentFile(std::string("scenes/") + name + ".json"), name);
    ASSERT_TRUE(loaded) << loaded.error();
}

TEST(SafeLayout, NoScreenOfOursLiesUnderAnAdOrLeavesTheScreen) {
    struct Case {
        const char* scene;
        void (*load)(GameTestRun&);
    };
    const Case cases[] = {
        {"MainMenu", [](GameTestRun& r) { loadMenu(r, "MainMenu"); }},
        {"PlayerSelection", [](GameTestRun& r) { loadMenu(r, "PlayerSelection"); }},
        {"LevelSelection", [](GameTestRun& r) { loadMenu(r, "LevelSelection"); }},
        {"GamePlay", [](GameTestRun& r) { ASSERT_TRUE(loadRoadLevel(r, 1)); }},
    };
    for (const Case& c : cases)
        for (Screen s : kScreens)
            for (bool box : {false, true})
                checkScene(c.scene, box, s, c.load);
}

TEST(SafeLayout, AReservedRectCutsTheSideThatKeepsTheMostRoom) {
    const sc::Rect screen{0, 0, 1920, 1080};
    struct Case {
        sc::Rect blocked, kept;
    };
    const Case cases[] = {
        {{596, 990, 728, 90}, {0, 0, 1920, 990}},   // a banner across the top
        {{0, 0, 600, 500}, {600, 0, 1320, 1080}},   // a box in the bottom-left corner
        {{0, 0, 1080, 300}, {0, 300, 1920, 780}},   // a wide box at the bottom
        {{2000, 0, 100, 100}, {0, 0, 1920, 1080}},  // off the screen: nothing cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(sc::UiSafeArea::cutAround(screen, c.blocked), c.kept);
}

}  // namespace
}  // namespace sitecrew::testing
