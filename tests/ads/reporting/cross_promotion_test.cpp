/*
 * Runs the promotion panel in a real app and checks how it reads a developer's XML game list,
 * rotates through the games and opens the store link. A test writes its list, calls startApp, then
 * load, and moves time with seconds; the list has to exist before a panel first asks for it. The
 * parsed lists sit in a static map for the length of a run, so a changed file shows up only after
 * a new launch. Expectations read the panel's public fields as well as the text and image objects
 * it fills.
 */
#include "ads/trov_cross_promotion.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/data/content_files.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "reporting_fixture.h"

namespace sitecrew {
namespace {

namespace fs = std::filesystem;

// Resources come from a content folder on disk; the scene itself is held in memory.
class CrossPromotionTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the static counter
    // separates the tests within one process.
    void SetUp() override {
        testing::registerReporting();
        static int counter = 0;
        temp_ = fs::temp_directory_path() /
                ("sitecrew-promo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(temp_);
    }
    void TearDown() override {
        // The app goes first, so that nothing is still using the folder when it is deleted.
        app_.reset();
        fs::remove_all(temp_);
    }
    // Saved data goes to the temporary folder even when the content folder is the real one, so a
    // run leaves the source tree alone. On a second call the new app is built before the
    // assignment destroys the old one. A failed assertion leaves only this helper, not the calling
    // test.
    void startApp(const fs::path& contentDir) {
        sc::AppOptions o;
        o.contentDir = contentDir;
        o.dataDir = temp_ / "data";
        o.content = content_ = std::make_shared<sc::MemoryContent>();
        auto made = sc::App::create(o);
        ASSERT_TRUE(made) << made.error();
        app_ = std::move(made.value());
    }
    void writeList(const std::string& developer, const std::string& xml) {
        fs::create_directories(temp_ / "resources/CrossPromotion/Developers");
        // The file name must equal the developer given to panel. The temporary stream closes at
        // the end of the statement, so the text is on disk before an app starts; an earlier list
        // is overwritten.
        std::ofstream(temp_ / "resources/CrossPromotion/Developers" / (developer + ".xml")) << xml;
    }
    // A panel object `name` with the banner or frame layout for `developer`.
    static std::string panel(const std::string& name, const std::string& developer,
                             const std::string& type) {
        // Each path begins with the panel's own name, so two panels in one scene cannot reach each
        // other's objects. Promotion starts inactive, so seeing it active proves that the
        // component switched it on. The short store prefix makes links easy to predict: "store:"
        // followed by the bundle id.
        return R"({"name": ")" + name + R"(", "components": [{"type": "Trov_CrossPromotion",
            "EnabePromotion": true, "Developr": ")" +
               developer + R"(", "PromoType": ")" + type +
               R"(", "RepeatRate": 5, "PromotionPanel": {"path": ")" + name +
               R"(/Promotion"}, "BannerPanel": {"path": ")" + name +
               R"(/Promotion/Banner"}, "FramePanel": {"path": ")" + name +
               R"(/Promotion/Frame"}, "Icon_banner": {"path": ")" + name +
               R"(/Promotion/Banner/Icon"}, "Icon_frame": {"path": ")" + name +
               R"(/Promotion/Frame/Icon"}, "Name_banner": {"path": ")" + name +
               R"(/Promotion/Banner/Name"}, "StorePageUrl": "store:"}],
            "children": [{"name": "Promotion", "active": false, "children": [
                {"name": "Banner", "children": [
                    {"name": "Icon", "components": [{"type": "Image"}]},
                    {"name": "Name", "components": [{"type": "Text"}]}]},
                {"name": "Frame", "children": [
                    {"name": "Icon", "components": [{"type": "Image"}]}]}]}]})";
    }
    // Takes one object or several joined by commas. The scene name is the same on every call, so a
    // later call stores its text under the same path and loads that.
    void load(const std::string& objects) {
        content_->add("scenes/Promo.json", R"({"objects": [)" + objects + "]}");
        auto loaded = app_->engine().scenes().loadNow("Promo");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under an integer does
        // not lose one: 1.1 s gives 66 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            app_->frame(1.0 / 60);
    }
    Trov_CrossPromotion& promo(const std::string& name) {
        // The result is used without a null check, so the object must exist in the loaded scene.
        // The reference should be fetched again after another load or startApp.
        return *app_->engine().find(name, true)->getComponent<Trov_CrossPromotion>();
    }
    bool active(const std::string& path) {
        // The second argument makes the search reach inactive objects, which is needed to ask
        // about a panel that is still hidden.
        return app_->engine().find(path, true)->activeInHierarchy();
    }

    fs::path temp_;
    // Shared with the running app: load adds scenes to it after the app was created. Each startApp
    // replaces it.
    std::shared_ptr<sc::MemoryContent> content_;
    std::unique_ptr<sc::App> app_;
};

// The game's own list of three games, from the real content folder.
TEST_F(CrossPromotionTest, CyclesTheListEveryRepeatRateSecondsStartingOneSecondIn) {
    startApp(fs::path(SITECREW_SOURCE_DIR) / "content");
    load(panel("Banner Promo", "TrovGames", "Banner") + "," +
         panel("Frame Promo", "HeavyRigGames", "Frame"));
    // This stops before the first game appears at 1 s, yet the layout matching PromoType is
    // already the active one.
    seconds(0.1);
    EXPECT_TRUE(active("Banner Promo/Promotion/Banner"));
    EXPECT_FALSE(active("Banner Promo/Promotion/Frame"));
    EXPECT_TRUE(active("Frame Promo/Promotion/Frame"));
    EXPECT_FALSE(active("Frame Promo/Promotion/Banner"));
    EXPECT_EQ(promo("Banner Promo").promoLink, "") << "nothing shown before 1 s";

    // Five entries for a list of three, so that the rotation is seen to wrap round to the start.
    const char* shown[] = {"Tow Truck Rescue", "City Bus Driver", "Offroad Cargo Hauler",
                           "Tow Truck Rescue", "City Bus Driver"};
    const char* bundles[] = {"towtruckrescue", "citybusdriver", "offroadcargo", "towtruckrescue",
                             "citybusdriver"};
    // The checks fall at 1.1, 6.1, 11.1, 16.1 and 21.1 s, each 0.1 s after a change at 1, 6, 11,
    // 16 and 21 s. The margin keeps frame rounding from deciding the result.
    seconds(1.0);
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Trov_CrossPromotion& banner = promo("Banner Promo");
        EXPECT_EQ(banner.promoName, shown[step]);
        EXPECT_EQ(app_->engine()
                      .find("Banner Promo/Promotion/Banner/Name", true)
                      ->getComponent<sc::Text>()
                      ->text,
                  shown[step]);
        EXPECT_EQ(banner.promoLink, std::string("store:com.trovgames.") + bundles[step]);
        // The icon path is made of the developer's folder and the bundle id, for example
        // CrossPromotion/Icons/TrovGames/com.trovgames.citybusdriver.png.
        EXPECT_EQ(
            app_->engine()
                .find("Banner Promo/Promotion/Banner/Icon", true)
                ->getComponent<sc::Image>()
                ->sprite,
            std::string("CrossPromotion/Icons/TrovGames/com.trovgames.") + bundles[step] + ".png");
        seconds(5);
    }
    // Each panel shows its own account's games.
    EXPECT_EQ(promo("Frame Promo").promoLink.rfind("store:com.heavyriggames.", 0), 0u);
    // A game left out of a list logs a warning, so a count of zero also shows that both real lists
    // were taken whole.
    EXPECT_EQ(app_->log().count(sc::LogLevel::Warning), 0);
    EXPECT_EQ(app_->log().count(sc::LogLevel::Error), 0);

    promo("Banner Promo").OpenPromoGame();
    // The last wait moved the panel on to a sixth game, so the link is compared with the current
    // promoLink and not with the arrays.
    EXPECT_EQ(app_->application().openedURLs().back(), promo("Banner Promo").promoLink);
}

TEST_F(CrossPromotionTest, AMissingOrDamagedListLogsAnErrorAndShowsNothing) {
    struct Case {
        const char* name;
        // No value means no file at all, while an empty string writes an empty file; the two give
        // different errors.
        std::optional<std::string> xml;
        const char* error;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "no game list CrossPromotion/Developers/BuildersBay"},
        {"unclosed", "<Games><Game><name>A</name>", "is not valid XML"},
        {"not XML", "{\"games\": []}", "is not valid XML"},
        {"empty", "", "is not valid XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the previous case's list would still be there for the next one to find.
        fs::remove_all(temp_ / "resources");
        fs::create_directories(temp_ / "resources");
        if (c.xml) writeList("BuildersBay", *c.xml);
        startApp(temp_);
        load(panel("Promo", "BuildersBay", "Banner"));
        // Long enough for the first showing at 1 s and the repeat at 6 s, so a panel that only
        // appeared later would be caught.
        seconds(7);
        EXPECT_TRUE(app_->log().contains(sc::LogLevel::Error, c.error));
        EXPECT_FALSE(active("Promo/Promotion"));
        // With no game chosen, the click must open nothing, not the bare store prefix.
        promo("Promo").OpenPromoGame();
        EXPECT_TRUE(app_->application().openedURLs().empty());
    }
}

TEST_F(CrossPromotionTest, GamesWithoutNameOrBundleAreLeftOutAndMissingIconsStayEmpty) {
    writeList("RoadWorksLab", R"(<Games>
        <Game><name>No Bundle</name><appid>1</appid></Game>
        <Game><name>Paver</name><bundleid>com.x.paver</bundleid><appid>2</appid></Game>
        <Game><bundleid>com.x.nameless</bundleid></Game>
    </Games>)");
    startApp(temp_);
    load(panel("Promo", "RoadWorksLab", "Banner"));
    seconds(1.1);
    EXPECT_EQ(promo("Promo").promoName, "Paver");
    seconds(5);
    EXPECT_EQ(promo("Promo").promoName, "Paver") << "the only game shows again";
    EXPECT_EQ(Trov_CrossPromotion::PromoGames.at(Developers::RoadWorksLab).size(), 1u);
    // Entries are numbered from 1 in file order, skipped ones included, so the nameless game is 3
    // although only one before it was kept.
    EXPECT_TRUE(app_->log().contains(sc::LogLevel::Warning, "game 1 has no name or bundleid"));
    EXPECT_TRUE(app_->log().contains(sc::LogLevel::Warning, "game 3 has no name or bundleid"));
    // Only the list was written to the folder, so there is no icon file for the kept game.
    EXPECT_EQ(
        app_->engine().find("Promo/Promotion/Banner/Icon", true)->getComponent<sc::Image>()->sprite,
        "");
}

TEST_F(CrossPromotionTest, TheListIsReadOncePerRun) {
    writeList("BuildersBay",
              "<Games><Game><name>One</name><bundleid>b.one</bundleid></Game></Games>");
    startApp(temp_);
    load(panel("Promo", "BuildersBay", "Frame"));
    seconds(1.1);
    // The file changes on disk while the app runs; the next load must still show the first list.
    writeList("BuildersBay",
              "<Games><Game><name>Two</name><bundleid>b.two</bundleid></Game></Games>");
    load(panel("Promo", "BuildersBay", "Frame"));  // a new scene, the same run
    seconds(1.1);
    EXPECT_EQ(promo("Promo").promoName, "One");
    // Ends the first run before the second app is created, so that the two do not overlap.
    app_.reset();
    startApp(temp_);  // the next launch reads it again
    load(panel("Promo", "BuildersBay", "Frame"));
    seconds(1.1);
    EXPECT_EQ(promo("Promo").promoName, "Two");
}

}  // namespace
}  // namespace sitecrew
