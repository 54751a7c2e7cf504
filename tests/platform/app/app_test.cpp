/*
 * Checks how the app starts and relaunches: what outlives a relaunch, where data goes by default,
 * which options are refused and which scene comes first. A flag in this test stands for class-wide
 * game state; its reset is registered with sc::classState before main() runs, and relaunch() is
 * expected to call it. The last test walks the type registry, which an App must have filled first.
 */
#include "platform/app/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"
#include "scene_fixture.h"

namespace {

// Class-wide state as the game keeps it: a singleton flag that must not leak into the next
// launch.
bool g_sessionFlag = false;
// The bool exists so that its initializer runs at program start and registers the reset before the
// tests begin.
const bool kRegistered = [] {
    sc::classState::add("app_test.sessionFlag", [] { g_sessionFlag = false; });
    return true;
}();

TEST(App, NextLaunchKeepsPreferencesButNotClassState) {
    ASSERT_TRUE(kRegistered);
    sc::testing::TestRun run;
    run.app().preferences().setInt("IsFirsttime", 1);
    g_sessionFlag = true;
    run.relaunch();
    // The default is 0, so reading 1 means that the stored value itself was found.
    EXPECT_EQ(run.app().preferences().getInt("IsFirsttime", 0), 1);
    EXPECT_FALSE(g_sessionFlag);
}

TEST(App, DefaultDataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv() may no longer be valid once setenv() changes the
    // variable.
    std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(sc::App::defaultDataDir(), std::filesystem::path("/tmp/xdg-here/sitecrew"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/tmp/home-here", 1);
    EXPECT_EQ(sc::App::defaultDataDir(),
              std::filesystem::path("/tmp/home-here/.local/share/sitecrew"));
    // Restored only if it was set before; otherwise the unsetenv() above has already left it as it
    // was.
    if (oldXdg) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

TEST(App, BadFilesAreRefusedNamingTheFlag) {
    auto dir = std::filesystem::temp_directory_path() / "sitecrew-app-test-bad";
    std::filesystem::create_directories(dir);
    // An array cut off in the middle, so the file exists but does not parse.
    std::ofstream(dir / "services.json") << "[1, 2";

    struct Case {
        const char* what;
        sc::AppOptions options;
        const char* expected;
    };
    // Each set of options has one thing wrong, so the flag named in the error can be told for
    // certain. The later ones are copies of badServices with the faulty part replaced.
    sc::AppOptions noContent;
    noContent.contentDir = dir / "missing";
    noContent.dataDir = dir / "data";
    sc::AppOptions badServices;
    badServices.contentDir = dir;
    badServices.dataDir = dir / "data";
    badServices.servicesFile = dir / "services.json";
    sc::AppOptions missingServices = badServices;
    missingServices.servicesFile = dir / "nope.json";
    sc::AppOptions badTrace = badServices;
    // Without this the broken services file could be reported first, and the trace case would see
    // the wrong flag.
    badTrace.servicesFile.clear();
    badTrace.tracePath = (dir / "no-such-folder" / "trace.jsonl").string();
    for (const Case& c :
         {Case{"content", noContent, "--content"}, Case{"services", badServices, "--services"},
          Case{"missing services", missingServices, "--services"},
          Case{"trace", badTrace, "--trace"}}) {
        auto app = sc::App::create(c.options);
        ASSERT_FALSE(app) << c.what;
        EXPECT_NE(app.error().find(c.expected), std::string::npos) << c.what << ": " << app.error();
    }
    std::filesystem::remove_all(dir);
}

TEST(App, StartsTheFirstSceneOfTheBuildList) {
    sc::testing::TestRun run;
    run.addFile("build.json", R"({"scenes": ["Second", "Third"]})");
    run.addFile("scenes/Second.json", R"({"objects": [{"name": "Marker"}]})");
    // The scene named "Second" is the first entry, so it must start and have build index 0.
    run.relaunch();  // the build list is read at start
    ASSERT_TRUE(run.app().start());
    EXPECT_EQ(run.engine().scenes().activeScene()->name(), "Second");
    EXPECT_EQ(run.engine().scenes().activeScene()->buildIndex(), 0);
    EXPECT_NE(run.find("Marker"), nullptr);
}

}  // namespace

// A component object in a scene file keeps "type" and "enabled" for itself, so a field of that
// name could never be authored.
TEST(App, NoRegisteredFieldTakesAKeyTheSceneFileKeepsForItself) {
    sc::testing::TestRun run;  // an App: every registration has run
    for (const sc::TypeInfo* t : sc::TypeRegistry::instance().types()) {
        // Other kinds are skipped because the two reserved keys belong to component objects.
        if (t->kind != sc::TypeKind::Component) continue;
        for (const sc::FieldInfo& f : t->fields)
            EXPECT_TRUE(f.name != "type" && f.name != "enabled") << t->name << "." << f.name;
    }
}
