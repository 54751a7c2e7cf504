/*
 * Turns a command line into a lint of the content or one run of the app. The options are parsed, a
 * window is opened if one is wanted and available, and the run then goes through start(), step()
 * once per frame and finish(), which writes the results and gives the exit code. The extensions
 * and the window opener are shared by the whole program; they have to be registered before
 * runCommandLine() is called, since it asks the extensions for their flags first.
 */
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
#include "tools/frame_loop.h"
#include "tools/input_script.h"
#include "tools/lint.h"

namespace sc {

namespace {

// Made at the first call, so an extension can register from another file's static initialisation,
// whichever file is initialised first.
std::vector<RunnerExtension>& extensions() {
    static std::vector<RunnerExtension> list;
    return list;
}

// Empty until setWindowRunner() is called, which runCommandLine() takes as a build without a
// window front end.
WindowOpener& windowOpener() {
    static WindowOpener opener;
    return opener;
}

// A one-line error and exit code 2.
int badInput(std::ostream& err, const std::string& message) {
    err << "sitecrew: " << message << "\n";
    return 2;
}

// The seed of repeatable runs (see AppOptions::randomSeed).
constexpr std::uint32_t kRepeatableSeed = 0x5eedu;

constexpr std::size_t kMaxScriptBytes = 16 << 20;

struct RunCounts {
    int logLines = 0, warnings = 0, errors = 0;
};

// One run, headless (no window: fixed steps of --dt) or in the window (its measured deltas).
// It lives on the heap and is driven frame by frame (frame_loop.h), so that a browser can call
// each frame from its own animation loop after main has returned.
class AppRun : public FrameLoop {
public:
    AppRun(const RunnerOptions& o, std::unique_ptr<RunWindow> window, std::ostream& out,
           std::ostream& err)
        : o_(o), window_(std::move(window)), out_(out), err_(err) {}

    // Checks the options and makes the app; an exit code when the run cannot start.
    std::optional<int> start() {
        AppOptions a;
        a.contentDir = o_.content;
        if (!std::filesystem::is_directory(a.contentDir))
            return badInput(err_, "--content " + o_.content + ": no such folder");
        a.dataDir = o_.dataDir;
        if (!o_.device.empty()) {
            auto device = DeviceProfile::fromFile(o_.device);
            if (!device) return badInput(err_, "--device " + o_.device + ": " + device.error());
            a.device = *device;
        }
        a.servicesFile = o_.services;
        if (!o_.clock.empty()) {
            auto t = WallClock::parse(o_.clock);
            if (!t) return badInput(err_, "--clock " + o_.clock + ": expected YYYY-MM-DDTHH:MM:SS");
            a.clockStart = *t;
        }
        // Written as !(dt > 0) and not as dt <= 0 because comparisons with NaN are false: this
        // form refuses NaN as well.
        if (!(o_.dt > 0) || !std::isfinite(o_.dt) || o_.dt > 1)
            return badInput(err_, "--dt: expected a number of seconds above 0 and at most 1");
        if (o_.seconds && (!(*o_.seconds >= 0) || !std::isfinite(*o_.seconds)))
            return badInput(err_, "--seconds: expected a number of seconds, 0 or more");
        if (o_.frames && *o_.frames < 0) return badInput(err_, "--frames: expected 0 or more");
        std::vector<InputStep> steps;
        if (!o_.input.empty()) {
            auto text = readTextFileUpTo(o_.input, kMaxScriptBytes);
            if (!text) return badInput(err_, "--input " + o_.input + ": " + text.error());
            auto parsed = parseInputScript(*text, o_.input);
            if (!parsed) return badInput(err_, "--input " + parsed.error());
            steps = std::move(*parsed);
        }
        a.tracePath = o_.trace;
        // Headless runs and fixed-step window runs (repeatable pictures) repeat exactly; play in
        // the window wobbles differently each time.
        if (!window_ || o_.dtGiven) a.randomSeed = kRepeatableSeed;

        auto created = App::create(a);
        if (!created) return badInput(err_, created.error());
        app_ = std::move(created.value());
        App& app = *app_;
        if (auto calls = checkInputScriptCalls(steps, o_.input); !calls)
            return badInput(err_, "--input " + calls.error());

        // Captures this, so the run must stay at one address while the sink is attached; runApp()
        // keeps it on the heap.
        auto countLine = [this](LogLevel level, std::string_view text) {
            ++counts_.logLines;
            if (level == LogLevel::Warning) ++counts_.warnings;
            if (level == LogLevel::Error) ++counts_.errors;
            out_ << "[" << toString(level) << "] " << text << "\n";
        };
        // Making the app already logs (a damaged preferences file warns): those lines count too.
        for (const LogLine& line : app.log().lines())
            countLine(line.level, line.text);
        sink_ = app.log().addSink(countLine);
        // Registered before app.start(), so that the load of the first scene is printed too.
        app.engine().scenes().onSceneLoaded([this](Scene& s) {
            out_ << "[scene] " << s.name() << " (frame " << app_->engine().time().frameCount()
                 << ")\n";
        });

        // The window gives the app its screen size before any scene wakes.
        if (window_)
            if (auto r = window_->attach(app); !r) {
                app.log().removeSink(sink_);
                return badInput(err_, r.error());
            }

        // These hooks run after the window is attached and before the first scene is started; the
        // first one to fail ends the start with its message.
        for (auto& ext : extensions())
            if (ext.beforeFirstScene)
                if (auto r = ext.beforeFirstScene(app); !r) return badInput(err_, r.error());

        std::string scene = o_.scene;
        // --scene wins; otherwise the first extension to give a non-empty name does. The loop goes
        // on to the end even so, since a later extension may mark the run as driven, which lifts
        // the default time limit. A name still empty is handed to app.start() as it is.
        for (auto& ext : extensions()) {
            if (scene.empty() && ext.firstScene) scene = ext.firstScene();
            if (ext.drivesRun && ext.drivesRun()) driven_ = true;
        }
        if (auto r = app.start(scene); !r)
            return badInput(
                err_, (scene.empty() ? std::string("first scene") : "--scene " + scene) + ": " +
                          r.error());

        player_.emplace(std::move(steps));
        // A window run without --seconds or --frames lasts until the app quits or the window
        // closes.
        limit_ = o_.seconds                           ? *o_.seconds
                 : (window_ || driven_) && !o_.frames ? std::numeric_limits<double>::infinity()
                                                      : kDefaultRunLimitSeconds;
        return std::nullopt;
    }

    bool windowed() const override { return window_ != nullptr; }

    // Runs one frame; false ends the run. The order matters: window events, then the script's due
    // input, then the extensions, then the app's frame, so that the frame works with the input
    // gathered just before it.
    bool step() override {
        Engine& engine = app_->engine();
        // With --frames the time limit is not looked at, and --frames 0 ends the run before its
        // first frame. The 1e-9 absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999 in
        // doubles, so a clock summed that way would run an eleventh frame for --dt 0.1 --seconds
        // 1.
        if (o_.frames ? frame_ >= *o_.frames
                      : engine.time().realtimeSinceStartup() + 1e-9 >= limit_)
            return false;
        ++frame_;
        if (window_ && !window_->pollEvents(*app_)) {
            closed_ = true;
            return false;
        }
        player_->applyDue(*app_, engine.time().realtimeSinceStartup());
        bool extensionEnded = false;
        // No early exit: when one extension ends the run, the hooks of the others still get their
        // turn, but the app's frame is skipped.
        for (auto& ext : extensions())
            if (ext.beforeFrame && !ext.beforeFrame(*app_, out_)) extensionEnded = true;
        if (extensionEnded) return false;
        app_->frame(window_ ? window_->frameDelta() : o_.dt);
        if (window_) window_->present(*app_);
        // Asked after present(), so the frame in which the app quits still reaches the window.
        if (app_->application().quitRequested()) {
            quit_ = true;
            return false;
        }
        return true;
    }

    // Builds up the exit code as it goes: 1 for failed script steps, raised by a higher code from
    // an extension, and replaced by 2 if the window's finish or the dump fails.
    int finish() override {
        App& app = *app_;
        Engine& engine = app.engine();
        // With --seconds or --frames the stop was asked for and needs no remark; windowed and
        // driven runs have no default limit to reach.
        if (!o_.seconds && !o_.frames && !quit_ && !closed_ && !window_ && !driven_)
            out_ << "[run] stopped after " << kDefaultRunLimitSeconds << " s without a quit\n";

        nlohmann::ordered_json summary = {{"frames", engine.time().frameCount()},
                                          {"time", engine.time().time()},
                                          {"realtime", engine.time().realtimeSinceStartup()},
                                          {"sceneLoads", engine.scenes().loadsDone()},
                                          {"logLines", counts_.logLines},
                                          {"warnings", counts_.warnings},
                                          {"errors", counts_.errors},
                                          {"quit", quit_},
                                          {"windowClosed", closed_}};
        app.trace().write("run_end", summary);

        // A step the script asked for that could not be done is no normal end.
        int code = player_ && player_->failedSteps() > 0 ? 1 : 0;
        for (auto& ext : extensions())
            if (ext.exitCode) code = std::max(code, ext.exitCode(app));
        if (window_)
            if (auto r = window_->finish(app); !r) code = badInput(err_, r.error());
        if (!o_.dump.empty()) {
            nlohmann::ordered_json dump = buildDump(app, o_.watch);
            for (auto& ext : extensions())
                if (ext.addToDump) ext.addToDump(app, dump);
            if (auto w = writeFileAtomic(o_.dump, dump.dump(2) + "\n"); !w)
                code = badInput(err_, "--dump " + o_.dump + ": " + w.error());
        }
        app.log().removeSink(sink_);
        sink_ = -1;
        // A stream of its own keeps fixed and setprecision(2) from sticking to the caller's
        // stream.
        std::ostringstream line;
        line << std::fixed << std::setprecision(2) << "sitecrew: " << engine.time().frameCount()
             << " frames, " << engine.time().realtimeSinceStartup() << " s, "
             << engine.scenes().loadsDone() << " scene loads, " << counts_.logLines
             << " log lines (" << counts_.warnings << " warnings, " << counts_.errors << " errors)"
             << (quit_ ? ", quit by the app" : "") << (closed_ ? ", window closed" : "");
        out_ << line.str() << "\n";
        out_.flush();
        return code;
    }

private:
    RunnerOptions o_;
    // The window outlives the app, as its GL objects outlive the scene; the counts outlive the
    // app too: the log sink counts into them until the app is gone (its teardown still logs).
    std::unique_ptr<RunWindow> window_;
    RunCounts counts_;
    std::unique_ptr<App> app_;
    std::optional<InputScriptPlayer> player_;
    std::ostream& out_;
    std::ostream& err_;
    int sink_ = -1;
    bool driven_ = false, quit_ = false, closed_ = false;
    // In seconds. --seconds 5 makes it 5, a window or driven run without a set length gets
    // infinity, and a plain headless run keeps the default. Not consulted when --frames is given.
    double limit_ = kDefaultRunLimitSeconds;
    // Counts the steps that got past the limit, including one in which the window turns out to be
    // closed; the frame count in the results is the engine's own.
    long long frame_ = 0;
};

// A failed start returns its code and frees the run here. After a good one runFrameLoop() owns the
// run, which still refers to both streams, so they must outlive the loop.
int runApp(const RunnerOptions& o, std::unique_ptr<RunWindow> window, std::ostream& out,
           std::ostream& err) {
    auto run = std::make_unique<AppRun>(o, std::move(window), out, err);
    if (auto code = run->start()) return *code;
    return runFrameLoop(std::move(run));
}

}  // namespace

void setWindowRunner(WindowOpener opener) {
    windowOpener() = std::move(opener);
}

// Hooks run in the order of these calls, which also decides whose first scene is taken when
// several extensions name one.
void addRunnerExtension(RunnerExtension extension) {
    extensions().push_back(std::move(extension));
}

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"sitecrew: a construction-vehicle game", "sitecrew"};
    RunnerOptions o;
    // Plain numbers for the parser. They are copied into the options only if the flag was given,
    // so --seconds 0 stays different from no --seconds.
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
    // A list option would otherwise take the words after it as more paths; expected(1) gives each
    // --watch one path and TakeAll collects the repeats.
    cli.add_option("--watch", o.watch, "Object path the dump reports (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (auto& ext : extensions())
        if (ext.addFlags) ext.addFlags(cli);
    std::string lintDir = "content";
    // Has a --content of its own: given after "lint" it sets lintDir and leaves the run's content
    // folder alone.
    auto* lint =
        cli.add_subcommand("lint", "Find authoring faults in the content: scenes, prefabs, levels, solutions");
    lint->add_option("--content", lintDir, "Content folder");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help arrives as an exception too. CallForHelp derives from ParseError, so its catch must
        // stay first, or --help would end as bad input with code 2.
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
    // Without a window the run goes on headless, with a note on out. A screenshot needs a window
    // to draw in, so asking for one is an error instead; an opener that fails is treated the same
    // way below.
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
    return runApp(o, std::move(window.value()), out, err);
}

}  // namespace sc
