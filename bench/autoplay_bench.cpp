// The Road autoplay as the player sees it, headless and in-process: every Road level played from
// its solution (sitecrew --headless --autoplay road:1-10), scenes loaded between levels through
// the level-complete panel. Reports simulated seconds of play per wall-clock second and the
// process's peak resident memory. Goal: at least 100 s of play per second on one core, peak at
// most 150 MB. Run on one core: taskset -c 0 bench/autoplay_bench. SITECREW_AUTOPLAY_RANGE
// overrides the levels (e.g. road:6-9); for house:1-16 the goal is 300 s of play per second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/game_flags.h"
#include "tools/runner.h"

namespace {

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void BM_RoadAutoplay(benchmark::State& state) {
    sc::App::addTypeRegistration(sitecrew::registerGameTypes);
    sc::addGameRunnerFlags();
    sc::addAutoplayRunnerFlags();
    const char* range = std::getenv("SITECREW_AUTOPLAY_RANGE");
    const std::string levels = range ? range : "road:1-10";
    const std::string content = std::string(SITECREW_SOURCE_DIR) + "/content";
    const auto data = std::filesystem::temp_directory_path() / "sitecrew-autoplay-bench";
    double played = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const std::string dataDir = data.string();
        std::vector<const char*> argv{"sitecrew",   "--headless",    "--content",  content.c_str(),
                                      "--data-dir", dataDir.c_str(), "--autoplay", levels.c_str()};
        std::ostringstream out, err;
        const auto t0 = std::chrono::steady_clock::now();
        const int code = sc::runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const std::string text = out.str();
        std::smatch m;
        if (code == 2 ||
            !std::regex_search(text, m, std::regex(R"(sitecrew: \d+ frames, ([0-9.]+) s)"))) {
            state.SkipWithError(("the autoplay did not run: " + err.str()).c_str());
            return;
        }
        played += std::stod(m[1]);
        // The result lines, not the log's copies of them.
        const std::regex wonLine(R"((^|\n)[a-z]+ \d+: won in )");
        won += static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), wonLine), {}));
    }
    state.counters["play_s_per_wall_s"] = played / wall;
    state.counters["played_s"] = played / static_cast<double>(state.iterations());
    state.counters["levels_won"] =
        static_cast<double>(won) / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_RoadAutoplay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
