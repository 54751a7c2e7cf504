#pragma once
// A run of the app for tests: scenes from inline JSON, a fresh data folder, fixed frame steps.
//
//   sc::testing::TestRun run;
//   ASSERT_TRUE(run.loadScene(R"({"objects": [{"name": "A", "components": [...]}]})"));
//   run.seconds(1.5);
//   EXPECT_TRUE(run.log().contains("done"));
//
// relaunch() ends this run and starts the next launch on the same data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "platform/scene/engine.h"

namespace sc::testing {

class TestRun {
public:
    struct Options {
        double dt = 1.0 / 60.0;
        std::optional<DeviceProfile> device;
        std::optional<LocalTime> clockStart;
        // The wall clock's zone; empty: UTC, whatever the machine's zone.
        std::optional<TimeZone> zone;
        std::string tracePath;
        nlohmann::json services = nlohmann::json::object();  // the simulated services' settings
    };
    TestRun() : TestRun(Options{}) {}
    explicit TestRun(Options options);
    ~TestRun();

    App& app() { return *app_; }
    Engine& engine() { return app_->engine(); }
    Log& log() { return app_->log(); }
    Input& input() { return app_->engine().input(); }
    MemoryContent& content() { return *content_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Adds scenes/<name>.json and loads it now; the error names the file and JSON pointer.
    Result<void> loadScene(std::string_view json, const std::string& name = "Test");
    void addFile(const std::string& path, std::string text) {
        content_->add(path, std::move(text));
    }

    void frames(int n = 1);
    void seconds(double s);  // as many frames as fit in s (rounded)

    // An object by name or path, active or not; null when absent.
    SceneObject* find(std::string_view path);
    template <class T>
    T* component(std::string_view path) {
        SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Ends this run (saving what a run saves) and starts the next launch on the same folder,
    // with the same content.
    void relaunch();

private:
    void startApp();

    Options options_;
    std::filesystem::path dataDir_;
    std::shared_ptr<MemoryContent> content_;
    std::unique_ptr<App> app_;
};

}  // namespace sc::testing
