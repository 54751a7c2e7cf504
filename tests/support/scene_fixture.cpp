/*
 * Runs an app for tests on a temporary data folder of its own and in-memory content. The
 * constructor makes both before startApp builds the app from them; they outlive each app, so
 * relaunch can start another on the same data. loadScene puts its JSON into that content first and
 * then loads it by name. Game time is moved on by stepping frames of a fixed length.
 */
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cmath>

namespace sc::testing {

namespace {
std::filesystem::path freshFolder() {
    // The process id separates test binaries running at once, the counter the runs within one
    // process. A reused id may find an old folder, so it is emptied first.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("sitecrew-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TestRun::TestRun(Options options)
    : options_(std::move(options)),
      dataDir_(freshFolder()),
      content_(std::make_shared<MemoryContent>("content")) {
    startApp();
}

TestRun::~TestRun() {
    // The app goes first, while its data folder still exists. The error code keeps a failed
    // removal from throwing out of the destructor.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestRun::startApp() {
    AppOptions o;
    o.dataDir = dataDir_;
    o.content = content_;
    o.device = options_.device;
    o.clockStart = options_.clockStart;
    o.zone = options_.zone ? *options_.zone : TimeZone::utc();
    o.randomSeed = 0x5eedu;
    o.tracePath = options_.tracePath;
    o.services = options_.services;
    auto created = App::create(o);
    if (!created) {
        ADD_FAILURE() << "the test app did not start: " << created.error();
        // ADD_FAILURE only records the failure; going on would leave app_ null for accessors that
        // dereference it.
        std::abort();
    }
    app_ = std::move(created.value());
}

void TestRun::relaunch() {
    app_.reset();
    startApp();
}

Result<void> TestRun::loadScene(std::string_view json, const std::string& name) {
    content_->add("scenes/" + name + ".json", std::string(json));
    return engine().scenes().loadNow(name);
}

void TestRun::frames(int n) {
    for (int i = 0; i < n; ++i)
        app_->frame(options_.dt);
}

void TestRun::seconds(double s) {
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.9 s at 1/60 s is
    // 54 frames.
    frames(static_cast<int>(std::lround(s / options_.dt)));
}

SceneObject* TestRun::find(std::string_view path) {
    return engine().find(path, true);
}

}  // namespace sc::testing
