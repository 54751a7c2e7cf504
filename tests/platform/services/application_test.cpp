/*
 * Runs Application against a temporary folder with content and data paths below it. The fixture
 * fills content/resources before each test; the tests then ask for text or images by path and
 * judge the outcome by the returned optional and by the warnings captured in the shared Log. The
 * last test does without the fixture: it sends an address and a reachability change through an
 * Application that has a Trace, then parses the trace file back.
 */
#include "platform/services/application.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "temp_folder.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// content/resources with text of each kind, an image, and things outside it to reach for.
class ApplicationResources : public testing::Test {
protected:
    // Members are built in declaration order, so dir_ and log_ must stay above app_, which takes
    // paths under the one and the address of the other. The resource files are written only after
    // app_ exists, so its constructor must not depend on them.
    ApplicationResources()
        : app_(dir_ / "content", dir_ / "data", DeviceProfile{}, &log_, nullptr) {
        const auto res = dir_ / "content" / "resources";
        test::writeFile(res / "levels" / "one.txt", "level one");
        test::writeFile(res / "config.json", "{}");
        test::writeFile(res / "dialog.xml", "<d/>");
        test::writeFile(res / "README", "exact name");
        test::writeFile(res / "icons" / "hammer.png", "png");
        test::writeFile(dir_ / "content" / "secret.txt", "outside");
        // A link target is read relative to the link's own folder, so this one leads to
        // content/secret.txt although its name lies inside resources.
        fs::create_symlink("../secret.txt", res / "escape.txt");
        fs::create_directory_symlink(res / "levels", res / "alias");  // stays inside
    }

    test::TempFolder dir_;
    Log log_;
    Application app_;
};

TEST_F(ApplicationResources, FindsTextByPathTryingExtensions) {
    const std::pair<const char*, const char*> found[] = {
        {"levels/one", "level one"}, {"levels/one.txt", "level one"}, {"config", "{}"},
        {"dialog", "<d/>"},          {"README", "exact name"},        {"./levels/one", "level one"},
        {"alias/one", "level one"},
    };
    for (const auto& [path, text] : found)
        EXPECT_EQ(app_.loadTextResource(path), text) << path;
    EXPECT_EQ(log_.count(LogLevel::Warning), 0);

    // An image lookup gives back the path of the file, with the extension it found, and not the
    // contents.
    EXPECT_EQ(app_.imageResourcePath("icons/hammer"),
              dir_ / "content" / "resources" / "icons" / "hammer.png");
}

TEST_F(ApplicationResources, MissingResourceWarns) {
    EXPECT_EQ(app_.loadTextResource("levels/two"), std::nullopt);
    EXPECT_TRUE(log_.contains(LogLevel::Warning, "Resource not found: levels/two"));
    EXPECT_EQ(app_.loadTextResource("levels"), std::nullopt);  // a folder is no resource
    EXPECT_EQ(app_.imageResourcePath("icons/saw"), std::nullopt);
    // Three failed lookups, two for text and one for an image, give one warning each.
    EXPECT_EQ(log_.count(LogLevel::Warning), 3);
}

TEST_F(ApplicationResources, PathsLeavingTheResourcesFolderAreRefused) {
    const std::string inside = (dir_ / "content" / "resources" / "config.json").string();
    // The secret file really exists, so these lookups fail because of where they lead and not
    // because nothing is there. "levels/.." stays within the tree but names the resources folder
    // itself.
    const std::string refused[] = {
        "../secret.txt",
        "../secret",
        "levels/../../secret.txt",
        "levels/..",
        "/etc/passwd",
        inside,  // absolute, even though it names a resource
        "escape.txt",
        "escape",  // a link out of the folder
        "",
    };
    for (const auto& path : refused) {
        // Clearing first makes each path produce its own warning, so an earlier one cannot satisfy
        // the check.
        log_.clear();
        EXPECT_EQ(app_.loadTextResource(path), std::nullopt) << path;
        EXPECT_TRUE(log_.contains(LogLevel::Warning, "Refused resource path")) << path;
    }
    // This path climbs two folders up and comes back down to an existing icon, so ending inside is
    // not enough.
    EXPECT_EQ(app_.imageResourcePath("../../content/resources/icons/hammer"), std::nullopt);
}

TEST(Application, OpenedAddressesAndReachabilityAreTraced) {
    test::TempFolder dir;
    Trace trace;
    ASSERT_TRUE(trace.open((dir / "t.trace").string()));
    Application app(dir / "content", dir / "data", DeviceProfile{}, nullptr, &trace);
    app.openURL("https://example.invalid/help");
    app.setInternetReachability(Reachability::NotReachable);
    trace.close();

    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.invalid/help"});
    EXPECT_EQ(app.internetReachability(), Reachability::NotReachable);
    const auto lines = test::fileLines(dir / "t.trace");
    // Exactly two lines: building the application and closing the trace add no events.
    ASSERT_EQ(lines.size(), 2u);
    const auto url = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(url["event"], "open_url");
    EXPECT_EQ(url["url"], "https://example.invalid/help");
    const auto reach = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(reach["event"], "reachability");
    EXPECT_EQ(reach["value"], "none");
}

}  // namespace
}  // namespace sc
