#pragma once
// One run of the application: content folder, data folder, device profile, services file, and
// the engine over them. Every class-wide value the game keeps is reset when an App is made, so
// a second App on the same data folder is "the next launch": stored preferences and files in the
// data folder carry over, nothing else does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/services/device_profile.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"
#include "platform/services/result.h"
#include "platform/services/trace.h"
#include "platform/services/wall_clock.h"

namespace sc {

class ContentFiles;

struct AppOptions {
    std::filesystem::path contentDir = "content";
    // Empty: the user's data folder for sitecrew ($XDG_DATA_HOME/sitecrew or
    // ~/.local/share/sitecrew).
    std::filesystem::path dataDir;
    std::optional<DeviceProfile> device;  // empty: this machine
    std::filesystem::path servicesFile;   // empty: the simulated services' defaults
    // Settings of the simulated services given directly (tests); used when no file is given.
    std::optional<nlohmann::json> services;
    std::optional<LocalTime> clockStart;  // the local time at start; empty: the system clock
    std::optional<TimeZone> zone;         // the wall clock's zone; empty: the device's
    // The seed of the game's random looks (the camera's wobble); empty: drawn from the clock at
    // start, so each play differs. Headless runs and tests give one so that runs repeat.
    std::optional<std::uint32_t> randomSeed;
    std::string tracePath;  // empty: no trace
    bool echoLog = false;   // print log lines to stderr
    // Scene files come from here instead of the content folder (tests); null: the folder.
    std::shared_ptr<ContentFiles> content;
};

class App {
public:
    // Fails (with a message naming the flag or file) on a missing content folder, an unreadable
    // device or services file, or a data folder that cannot be made.
    static Result<std::unique_ptr<App>> create(AppOptions options);
    ~App();  // saves the stored preferences

    Engine& engine() { return *engine_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    Preferences& preferences() { return *preferences_; }
    Application& application() { return *application_; }
    WallClock& clock() { return clock_; }
    const AppOptions& options() const { return options_; }
    std::uint32_t randomSeed() const { return randomSeed_; }
    // The services file's settings (an empty object when none was given).
    const nlohmann::json& servicesConfig() const { return services_; }
    ContentFiles& content() { return *content_; }
    const std::shared_ptr<ContentFiles>& sharedContent() const { return content_; }

    // Loads `scene`, or the first scene of the build list when empty.
    Result<void> start(const std::string& scene = {});
    void frame(double dt) { engine_->frame(dt); }

    static std::filesystem::path defaultDataDir();
    // The scene-type registrations run at each App's creation (idempotent); the game adds its
    // own with this before making an App.
    static void addTypeRegistration(std::function<void()> registration);

    // Class-wide state about the current run (the game's save file needs its data folder) hears
    // of each App: `started` once it is made, before its first scene; `stopping` as it ends,
    // before its engine goes (scenes unload after it, so components' onDestroy run later);
    // `ending` after its engine is gone and before its log, trace and preferences close. A hook
    // added while an App is being made (from a type registration) hears of that App too.
    // `stopping` and `ending` also run for an App whose creation failed after it was made.
    struct RunHooks {
        std::function<void(App&)> started;
        std::function<void(App&)> stopping;
        std::function<void(App&)> ending;
    };
    static void addRunHooks(RunHooks hooks);

private:
    explicit App(AppOptions options);

    AppOptions options_;
    Log log_;
    Trace trace_;
    WallClock clock_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Application> application_;
    std::shared_ptr<ContentFiles> content_;
    nlohmann::json services_ = nlohmann::json::object();
    std::unique_ptr<Engine> engine_;
    int traceSink_ = 0;
    std::uint32_t randomSeed_ = 0;
};

}  // namespace sc
