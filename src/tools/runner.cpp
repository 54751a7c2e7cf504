#include "tools/runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/app/app.h"
#include "platform/services/file_io.h"
#include "platform/services/log.h"
#include "tools/input_script.h"
#include "tools/lint.h"

namespace sc {

namespace {

// The seed of repeatable runs (see AppOptions::randomSeed).
constexpr std::uint32_t kRepeatableSeed = 0x5eedu;

std::vector<RunnerExtension>& extensions() {
    static std::vector<RunnerExtension> list;
    return list;
}

WindowOpener& windowOpener() {
    static WindowOpener opener;
    return opener;
}

// A one-line error and exit code 2.
int badInput(std::ostream& err, const std::string& message) {
    err << "sitecrew: " << message << "\n";
    return 2;
}

constexpr std::size_t kMaxScriptBytes = 16 << 20;

struct RunCounts {
    int logLines = 0, warnings = 0, errors = 0;
};

// One run, headless (window null: fixed steps of --dt) or in the window (its measured deltas).
int runApp(const RunnerOptions& o, RunWindow* window, std::ostream& out, std::ostream& err) {
    AppOptions a;
    a.contentDir = o.content;
    if (!std::filesystem::is_directory(a.contentDir))
        return badInput(err, "--content " + o.content + ": no such folder");
    a.dataDir = o.dataDir;
    if (!o.device.empty()) {
        auto device = DeviceProfile::fromFile(o.device);
        if (!device) return badInput(err, "--device " + o.device + ": " + device.error());
        a.device = *device;
    }
    a.servicesFile = o.services;
    if (!o.clock.empty()) {
        auto t = WallClock::parse(o.clock);
        if (!t) return badInput(err, "--clock " + o.clock + ": expected YYYY-MM-DDTHH:MM:SS");
        a.clockStart = *t;
    }
    if (!(o.dt > 0) || !std::isfinite(o.dt) || o.dt > 1)
        return badInput(err, "--dt: expected a number of seconds above 0 and at most 1");
    if (o.seconds && (!(*o.seconds >= 0) || !std::isfinite(*o.seconds)))
        return badInput(err, "--seconds: expected a number of seconds, 0 or more");
    if (o.frames && *o.frames < 0) return badInput(err, "--frames: expected 0 or more");
    std::vector<InputStep> steps;
    if (!o.input.empty()) {
        auto text = readTextFileUpTo(o.input, kMaxScriptBytes);
        if (!text) return badInput(err, "--input " + o.input + ": " + text.error());
        auto parsed = parseInputScript(*text, o.input);
        if (!parsed) return badInput(err, "--input " + parsed.error());
        steps = std::move(*parsed);
    }
    a.tracePath = o.trace;
    // Headless runs and fixed-step window runs (repeatable pictures) repeat exactly; play in the
    // window wobbles differently each time.
    if (!window || o.dtGiven) a.randomSeed = kRepeatableSeed;

    // Declared before the App: the log sink below counts into it until the App is gone (its
    // teardown still logs), on every return path.
    RunCounts counts;
    auto created = App::create(a);
    if (!created) return badInput(err, created.error());
    App& app = *created.value();
    if (auto calls = checkInputScriptCalls(steps, o.input); !calls)
        return badInput(err, "--input " + calls.error());

    auto countLine = [&](LogLevel level, std::string_view text) {
        ++counts.logLines;
        if (level == LogLevel::Warning) ++counts.warnings;
        if (level == LogLevel::Error) ++counts.errors;
        out << "[" << toString(level) << "] " << text << "\n";
    };
    // Making the app already logs (a damaged preferences file warns): those lines count too.
    for (const LogLine& line : app.log().lines())
        countLine(line.level, line.text);
    int sink = app.log().addSink(countLine);
    app.engine().scenes().onSceneLoaded([&](Scene& s) {
        out << "[scene] " << s.name() << " (frame " << app.engine().time().frameCount() << ")\n";
    });

    // The window gives the app its screen size before any scene wakes.
    if (window)
        if (auto r = window->attach(app); !r) {
            app.log().removeSink(sink);
            return badInput(err, r.error());
        }

    for (auto& ext : extensions())
        if (ext.beforeFirstScene)
            if (auto r = ext.beforeFirstScene(app); !r) return badInput(err, r.error());

    std::string scene = o.scene;
    bool driven = false;
    for (auto& ext : extensions()) {
        if (scene.empty() && ext.firstScene) scene = ext.firstScene();
        if (ext.drivesRun && ext.drivesRun()) driven = true;
    }
    if (auto r = app.start(scene); !r)
        return badInput(err, (scene.empty() ? std::string("first scene") : "--scene " + scene) +
                                 ": " + r.error());

    InputScriptPlayer player(std::move(steps));
    Engine& engine = app.engine();
    bool closed = false;
    // A window run without --seconds or --frames lasts until the app quits or the window closes.
    const double limit = o.seconds                         ? *o.seconds
                         : (window || driven) && !o.frames ? std::numeric_limits<double>::infinity()
                                                           : kDefaultRunLimitSeconds;
    bool quit = false;
    bool extensionEnded = false;
    for (long long frame = 0;; ++frame) {
        if (o.frames ? frame >= *o.frames : engine.time().realtimeSinceStartup() + 1e-9 >= limit)
            break;
        if (window && !window->pollEvents(app)) {
            closed = true;
            break;
        }
        player.applyDue(app, engine.time().realtimeSinceStartup());
        for (auto& ext : extensions())
            if (ext.beforeFrame && !ext.beforeFrame(app, out)) extensionEnded = true;
        if (extensionEnded) break;
        app.frame(window ? window->frameDelta() : o.dt);
        if (window) window->present(app);
        if (app.application().quitRequested()) {
            quit = true;
            break;
        }
    }
    if (!o.seconds && !o.frames && !quit && !closed && !window && !driven)
        out << "[run] stopped after " << kDefaultRunLimitSeconds << " s without a quit\n";

    nlohmann::ordered_json summary = {{"frames", engine.time().frameCount()},
                                      {"time", engine.time().time()},
                                      {"realtime", engine.time().realtimeSinceStartup()},
                                      {"sceneLoads", engine.scenes().loadsDone()},
                                      {"logLines", counts.logLines},
                                      {"warnings", counts.warnings},
                                      {"errors", counts.errors},
                                      {"quit", quit},
                                      {"windowClosed", closed}};
    app.trace().write("run_end", summary);

    // A step the script asked for that could not be done is no normal end.
    int code = player.failedSteps() > 0 ? 1 : 0;
    for (auto& ext : extensions())
        if (ext.exitCode) code = std::max(code, ext.exitCode(app));
    if (window)
        if (auto r = window->finish(app); !r) code = badInput(err, r.error());
    if (!o.dump.empty()) {
        nlohmann::ordered_json dump = buildDump(app, o.watch);
        for (auto& ext : extensions())
            if (ext.addToDump) ext.addToDump(app, dump);
        if (auto w = writeFileAtomic(o.dump, dump.dump(2) + "\n"); !w)
            code = badInput(err, "--dump " + o.dump + ": " + w.error());
    }
    app.log().removeSink(sink);
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "sitecrew: " << engine.time().frameCount()
         << " frames, " << engine.time().realtimeSinceStartup() << " s, "
         << engine.scenes().loadsDone() << " scene loads, " << counts.logLines << " log lines ("
         << counts.warnings << " warnings, " << counts.errors << " errors)"
         << (quit ? ", quit by the app" : "") << (closed ? ", window closed" : "");
    out << line.str() << "\n";
    return code;
}

}  // namespace

void setWindowRunner(WindowOpener opener) {
    windowOpener() = std::move(opener);
}

void addRunnerExtension(RunnerExtension extension) {
    extensions().push_back(std::move(extension));
}

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"sitecrew: a construction-vehicle game", "sitecrew"};
    RunnerOptions o;
    double seconds = 0;
    long long frames = 0;
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--content", o.content, "Content folder (scenes, prefabs, levels, resources)");
    cli.add_option("--data-dir", o.dataDir, "Data folder (save file, stored preferences)");
    cli.add_option("--device", o.device, "Device profile file (JSON)");
    cli.add_option("--services", o.services, "Simulated services file (JSON)");
    cli.add_option("--scene", o.scene,
                   "Scene to start with (default: the first of the build list)");
    cli.add_option("--clock", o.clock, "Wall clock at start, YYYY-MM-DDTHH:MM:SS (local time)");
    auto* sec = cli.add_option("--seconds", seconds, "Seconds of real time to run");
    auto* fr = cli.add_option("--frames", frames, "Frames to run");
    sec->excludes(fr);
    auto* dt = cli.add_option(
        "--dt", o.dt, "Frame delta in seconds (default 1/60; the window measures real time)");
    cli.add_option("--input", o.input, "Input script (JSON)");
    cli.add_option("--trace", o.trace, "Trace file (JSON lines)");
    cli.add_option("--dump", o.dump, "Dump file (JSON), written at the end");
    cli.add_option("--screenshot", o.screenshot, "PNG of the last frame (runs in a window)");
    cli.add_option("--watch", o.watch, "Object path the dump reports (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (auto& ext : extensions())
        if (ext.addFlags) ext.addFlags(cli);
    std::string lintDir = "content";
    auto* lint = cli.add_subcommand(
        "lint", "Find authoring faults in the content: scenes, prefabs, levels, solutions");
    lint->add_option("--content", lintDir, "Content folder");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        return badInput(err, e.what());
    }
    if (lint->parsed()) return lintContent(lintDir, out, err);
    if (sec->count()) o.seconds = seconds;
    if (fr->count()) o.frames = frames;
    o.dtGiven = dt->count() > 0;
    if (!o.screenshot.empty() && o.headless)
        return badInput(err, "--screenshot draws in a window: drop --headless");
    if (o.headless) return runApp(o, nullptr, out, err);
    if (!windowOpener()) {
        if (!o.screenshot.empty())
            return badInput(err, "--screenshot: this build has no window front end");
        out << "sitecrew: this build has no window front end; running headless\n";
        return runApp(o, nullptr, out, err);
    }
    auto window = windowOpener()(o);
    if (!window) {
        if (!o.screenshot.empty()) return badInput(err, "--screenshot: " + window.error());
        out << "sitecrew: " << window.error() << "; running headless\n";
        return runApp(o, nullptr, out, err);
    }
    return runApp(o, window.value().get(), out, err);
}

}  // namespace sc
