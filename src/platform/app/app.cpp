/*
 * Builds one run of the application in a fixed order and takes it down again. Creation resets
 * class-wide state, registers scene types, checks the folders, then makes the services and the
 * engine that borrows pointers to them, and finally tells the run hooks. Type registrations and
 * run hooks sit in process-wide lists that outlive a single run, so they must be added before the
 * run that needs them. Problems with folders, settings, trace or build list end creation with an
 * error, while damaged sounds or physics materials are only logged.
 */
#include "platform/app/app.h"

#include <chrono>
#include <cstdlib>

#include "platform/data/content_files.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_registry.h"
#include "platform/fracture/fracture_types.h"
#include "platform/looks/looks_types.h"
#include "platform/navigation/navigation_types.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_types.h"
#include "platform/services/class_state.h"
#include "platform/services/file_io.h"
#include "platform/services/json_limits.h"
#include "platform/sound/sound_system.h"
#include "platform/sound/sound_types.h"
#include "platform/tween/tween_types.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"

namespace sc {

namespace {

// A function-local static is built on first use, so another file's static initialiser can add to
// the list whatever the initialisation order.
std::vector<std::function<void()>>& registrations() {
    static std::vector<std::function<void()>> list;
    return list;
}

std::vector<App::RunHooks>& runHooks() {
    static std::vector<App::RunHooks> list;
    return list;
}

constexpr const char* kPreferencesFile = "preferences.json";
// 4 << 20 is 4 * 1,048,576 = 4,194,304 bytes, the limit handed to the reader of the services file.
constexpr std::size_t kMaxServicesFileBytes = 4 << 20;
constexpr const char* kSoundsFile = "sounds.json";

// The platform's own scene types, before the game's.
void registerPlatformTypes() {
    registerPhysicsTypes();
    registerSoundTypes();
    registerLooksTypes();
    registerUiTypes();
    registerTweenTypes();
    registerVehicleTypes();
    registerNavigationTypes();
    registerFractureTypes();
}

// A missing build.json gives an empty list, not an error, so an App can still be made and told
// which scene to load. A file that is present must be valid in full: one entry that isn't a string
// rejects the whole list, and the message gives its zero-based position, such as /scenes/2 for the
// third.
Result<std::vector<std::string>> readBuildList(ContentFiles& content) {
    if (!content.exists("build.json")) return std::vector<std::string>{};
    auto text = content.read("build.json");
    if (!text) return Error{text.error()};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    std::string label = content.label("build.json");
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return Error{label + ": expected {\"scenes\": [\"Name\", ...]}"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& n = j["scenes"][i];
        if (!n.is_string())
            return Error{label + ": /scenes/" + std::to_string(i) + ": expected a scene name"};
        names.push_back(n.get<std::string>());
    }
    return names;
}

}  // namespace

void App::addTypeRegistration(std::function<void()> registration) {
    registrations().push_back(std::move(registration));
}

// Nothing takes a hook out again, so it hears of each later App in the process, and adding it
// twice calls it twice.
void App::addRunHooks(RunHooks hooks) {
    runHooks().push_back(std::move(hooks));
}

std::filesystem::path App::defaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the folder
    // lands under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "sitecrew";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "sitecrew";
    return std::filesystem::current_path() / "sitecrew-data";
}

App::App(AppOptions options) : options_(std::move(options)) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Testing the optional, not its value, lets a given seed of 0 count. Otherwise the high half
    // of the tick count is folded onto the low half before the cut to 32 bits: 0x0000000500000003
    // gives 3 ^ 5 = 6.
    randomSeed_ =
        options_.randomSeed
            ? *options_.randomSeed
            : static_cast<std::uint32_t>(ticks ^ (static_cast<std::uint64_t>(ticks) >> 32));
}

Result<std::unique_ptr<App>> App::create(AppOptions options) {
    // A new run: every class-wide value of the game starts fresh.
    classState::resetAll();
    registerPlatformTypes();
    // A registration may add run hooks but not another registration: growing this list during the
    // range-for would invalidate its iterators.
    for (auto& r : registrations())
        r();

    if (!options.content && !std::filesystem::is_directory(options.contentDir))
        return Error{"--content " + options.contentDir.string() + ": no such folder"};
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    std::error_code ec;
    // The return value is no use as a test, since it is false for a folder that already exists;
    // the error code and the check below decide.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir))
        return Error{"--data-dir " + options.dataDir.string() + ": cannot make the folder"};

    // From here an error return destroys the App, so its destructor and the stopping and ending
    // hooks run. After an early failure the preferences, application, content and engine are still
    // null at that point.
    std::unique_ptr<App> app(new App(std::move(options)));
    AppOptions& o = app->options_;
    if (!o.servicesFile.empty()) {
        auto text = readTextFileUpTo(o.servicesFile, kMaxServicesFileBytes);
        if (!text) return Error{"--services " + o.servicesFile.string() + ": " + text.error()};
        // With exceptions turned off, malformed text yields a discarded value, which is tested
        // next.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return Error{"--services " + o.servicesFile.string() + ": expected a JSON object"};
        if (auto bad = checkJsonLimits(j, JsonLimits{}))
            return Error{"--services " + o.servicesFile.string() + ": " + *bad};
        app->services_ = std::move(j);
    } else if (o.services) {
        if (!o.services->is_object()) return Error{"services: expected a JSON object"};
        app->services_ = *o.services;
    }
    if (!o.tracePath.empty()) {
        std::string why;
        if (!app->trace_.open(o.tracePath, &why))
            return Error{"--trace " + o.tracePath + ": " + why};
    }
    app->log_.setEcho(o.echoLog);
    // The sink keeps the address of a member. That holds because the App lives on the heap, and
    // moving its unique_ptr doesn't move the App.
    app->traceSink_ = app->log_.addSink([t = &app->trace_](LogLevel level, std::string_view text) {
        if (t->isOpen()) t->write("log", {{"level", toString(level)}, {"text", text}});
    });

    app->content_ = o.content ? o.content : std::make_shared<DirectoryContent>(o.contentDir);
    app->preferences_ =
        std::make_unique<Preferences>(o.dataDir / kPreferencesFile, &app->log_, &app->trace_);
    app->application_ = std::make_unique<Application>(
        o.contentDir, o.dataDir, o.device ? *o.device : DeviceProfile::thisMachine(), &app->log_,
        &app->trace_);

    // The engine gets the address of clock_ before the clock is set up; the assignment below
    // replaces the value in place, so that pointer stays valid.
    EngineServices services{
        &app->log_,   &app->trace_,   app->preferences_.get(), app->application_.get(),
        &app->clock_, &app->services_};
    app->engine_ = std::make_unique<Engine>(services);
    Engine* engine = app->engine_.get();
    app->clock_ = WallClock([engine] { return engine->time().realtimeSinceStartup(); });
    if (o.zone) app->clock_.setZone(*o.zone);
    if (o.clockStart) app->clock_.setLocal(*o.clockStart);
    app->trace_.setStampSource([engine] {
        return TraceStamp{engine->time().frameCount(), engine->time().time(),
                          engine->time().realtimeSinceStartup()};
    });

    // Sound clips are optional content: a damaged file leaves the clips out, and says so.
    if (auto clips = engine->module<SoundSystem>().loadClips(*app->content_, kSoundsFile); !clips)
        app->log_.error(clips.error());
    // So are shared physics materials: colliders naming one then use their own, and say so.
    if (auto materials = engine->module<PhysicsMaterialLibrary>().load(*app->content_); !materials)
        app->log_.error(materials.error());

    auto build = readBuildList(*app->content_);
    if (!build) return Error{build.error()};
    engine->scenes().setBuildList(std::move(*build));
    engine->scenes().setSource(std::make_shared<FileSceneSource>(app->content_));
    // By index: a hook may add another.
    for (std::size_t i = 0; i < runHooks().size(); ++i)
        if (auto started = runHooks()[i].started) started(*app);
    return app;
}

App::~App() {
    // Each callback is copied out before it runs, because a hook that adds hooks may reallocate
    // the list and destroy the function being executed. The size is read again on each turn, so an
    // added hook is called in the same loop.
    for (std::size_t i = 0; i < runHooks().size(); ++i)
        if (auto stopping = runHooks()[i].stopping) stopping(*this);
    // The engine goes first: its components' onDestroy may still write preferences.
    engine_.reset();
    for (std::size_t i = 0; i < runHooks().size(); ++i)
        if (auto ending = runHooks()[i].ending) ending(*this);
    // Saving after the ending hooks keeps what they and the components' onDestroy stored. The
    // pointer is null when creation failed before the preferences were made.
    if (preferences_) preferences_->save();
    // The sink writes to the trace, so it is detached before the trace closes.
    log_.removeSink(traceSink_);
    trace_.close();
}

Result<void> App::start(const std::string& scene) {
    std::string name = scene;
    // An empty build list passes creation and becomes an error only here, when no scene is named.
    if (name.empty()) {
        const auto& list = engine_->scenes().buildList();
        if (list.empty()) return Error{content_->label("build.json") + ": no scenes to start"};
        name = list.front();
    }
    return engine_->scenes().loadNow(name);
}

}  // namespace sc
