#pragma once
// The sitecrew command line: the headless runner and its flags, trace and dump.
#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/result.h"

namespace sc {

class App;

struct RunnerOptions {
    bool headless = false;
    std::string content = "content";
    std::string dataDir, device, services, scene, clock;
    std::optional<double> seconds;
    std::optional<long long> frames;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  // --dt on the command line: the window then steps by it too
    std::string input, trace, dump;
    std::vector<std::string> watch;
    std::string screenshot;  // PNG of the last frame (window runs only)
};

// Later layers (the game state, the autoplay) add flags, set state before the first scene, add
// to the dump, and may drive the run: pick the first scene, act before each frame and end the
// run, and ask for an exit code.
struct RunnerExtension {
    std::function<void(CLI::App&)> addFlags;
    std::function<Result<void>(App&)> beforeFirstScene;
    std::function<void(App&, nlohmann::ordered_json&)> addToDump;
    // The scene to start with when --scene is not given; empty for the build list's first.
    // Asked after beforeFirstScene.
    std::function<std::string()> firstScene;
    // True when this extension drives the run (asked after beforeFirstScene): then the run has
    // no default time limit; it ends when beforeFrame says so (or by --seconds / --frames, a
    // quit or a closed window).
    std::function<bool()> drivesRun;
    // Before each frame, after the input script's due steps; false ends the run. Lines for the
    // user go to `out`.
    std::function<bool(App&, std::ostream& out)> beforeFrame;
    // After the last frame, before the dump: the exit code it asks for (0 for none). The
    // highest code of the run wins.
    std::function<int(App&)> exitCode;
};
void addRunnerExtension(RunnerExtension extension);

// The desktop window a run without --headless drives. The front end installs an opener from
// main.cpp (setWindowRunner), so the tools never depend on it. Per frame the runner calls
// pollEvents, applies the due input-script steps, runs app.frame(frameDelta()), then present.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // Once the app is made, before its first scene: the window tells the app its screen size
    // and readies its drawing.
    virtual Result<void> attach(App& app) = 0;
    // Window events into the app's input; false once the window was closed.
    virtual bool pollEvents(App& app) = 0;
    // Seconds for the coming frame: measured real time (clamped), or --dt when given.
    virtual double frameDelta() = 0;
    // Draws the frame and shows it.
    virtual void present(App& app) = 0;
    // End of the run, before the dump (writes the screenshot). An error ends with code 2.
    virtual Result<void> finish(App& app) = 0;
};
// Opens the window before the app is made. An error (no display, no OpenGL) makes the runner
// fall back to headless with a one-line notice, except for --screenshot, which then fails.
using WindowOpener = std::function<Result<std::unique_ptr<RunWindow>>(const RunnerOptions&)>;
void setWindowRunner(WindowOpener opener);

// Without --seconds or --frames a headless run ends when the app quits, or after this much real
// time (no limit when an extension drives the run); a window run lasts until the app quits or the
// window is closed.
inline constexpr double kDefaultRunLimitSeconds = 600;

// Runs the command line; returns the process exit code (0 normal, 2 bad flags or files, or what
// an extension asks for).
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The end-of-run dump: state of the run and of the watched objects.
nlohmann::ordered_json buildDump(App& app, const std::vector<std::string>& watch);

}  // namespace sc
