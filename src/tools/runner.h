#pragma once
// The sitecrew command line: the headless runner and its flags, trace and dump.
#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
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
    std::string input, trace, dump;
    std::vector<std::string> watch;
};

// Later layers (the game state) add flags, set state before the first scene and add to the dump.
struct RunnerExtension {
    std::function<void(CLI::App&)> addFlags;
    std::function<Result<void>(App&)> beforeFirstScene;
    std::function<void(App&, nlohmann::ordered_json&)> addToDump;
};
void addRunnerExtension(RunnerExtension extension);

// Without --seconds or --frames a run ends when the app quits, or after this much real time.
inline constexpr double kDefaultRunLimitSeconds = 600;

// Runs the command line; returns the process exit code (0 normal, 2 bad flags or files).
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The end-of-run dump: state of the run and of the watched objects.
nlohmann::ordered_json buildDump(App& app, const std::vector<std::string>& watch);

}  // namespace sc
