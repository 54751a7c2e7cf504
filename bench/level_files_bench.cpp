// A gameplay start as a player sees it: the whole `sitecrew` process, from its start to its
// first frame of the gameplay scene (headless, Road level 1, then it exits), with a gameplay
// scene that lists one level file and with one that lists 72 (the ten Road files, repeated
// under the other modes' conditions, as the full game will list its 72 levels). Only the played
// level's file is read, so the two should cost about the same. Reports the wall time per start
// and the process's peak memory (maxRSS_kB). Goal: the 72-file start at most 1.2x the one-file
// start, in time and in peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(SITECREW_SOURCE_DIR) / "content";
const char* const kGame = SITECREW_GAME;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

std::string include(int road, const std::string& mode, int level) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "    {\"include\": \"levels/road/%02d.json\", \"when\": \"%s %d\", \"ids\": "
                  "\"road_%02d\"}",
                  road, mode.c_str(), level, road);
    return line;
}

// A copy of the game's content whose gameplay scene lists `levels` level files (1 or 72).
fs::path contentListing(int levels) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("sitecrew-level-files-bench-" + std::to_string(::getpid()) + "-" + std::to_string(levels));
    fs::remove_all(dir);
    fs::copy(kContent, dir, fs::copy_options::recursive);
    std::vector<std::string> entries;
    if (levels == 1) {
        entries.push_back(include(1, "RoadMode", 1));
        // The records of the levels not listed hold empty references, as they do in a start
        // that does not read their files.
        const fs::path controller = dir / "scenes/GamePlay/controller.json";
        const std::regex other("\\{\\s*\"ref\"\\s*:\\s*\"road_(0[2-9]|10)[a-z0-9_]*\"\\s*\\}");
        writeFile(controller, std::regex_replace(readFile(controller), other, "null"));
    } else {
        const std::pair<const char*, int> modes[] = {{"RoadMode", 10},     {"TunnelMode", 11},
                                                     {"HouseMode", 16},    {"BridgeMode", 12},
                                                     {"RailwayTrack", 11}, {"SnowMode", 12}};
        int road = 0;
        for (auto [mode, count] : modes)
            for (int level = 1; level <= count; ++level)
                entries.push_back(include(road++ % 10 + 1, mode, level));
    }
    std::string list;
    for (std::size_t i = 0; i < entries.size(); ++i)
        list += entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
    const fs::path scene = dir / "scenes/GamePlay.json";
    const std::string text = readFile(scene);
    const std::regex levelsList("(\"name\": \"Levels\",\\s*\"children\": \\[)[^\\]]*\\]");
    writeFile(scene, std::regex_replace(text, levelsList, "$1\n" + list + "   ]"));
    return dir;
}

// Runs the game to its first gameplay frame; returns false when it did not end well.
bool startOnce(const fs::path& content, const fs::path& data, double& seconds, long& maxRssKb) {
    const std::string contentArg = content.string(), dataArg = data.string();
    std::vector<std::string> args = {kGame,     "--headless", "--content", contentArg, "--data-dir",
                                     dataArg,   "--mode",     "RoadMode",  "--level",  "1",
                                     "--scene", "GamePlay",   "--frames",  "1"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, kGame, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_GameplayStart(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const fs::path content = contentListing(levels);
    const fs::path data = content.string() + "-data";
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long rss = 0;
        if (!startOnce(content, data, seconds, rss)) {
            state.SkipWithError("the game did not start the level and end cleanly");
            break;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, rss);
    }
    state.counters["level_files"] = levels;
    state.counters["maxRSS_kB"] = static_cast<double>(peak);
    fs::remove_all(content);
    fs::remove_all(data);
}
BENCHMARK(BM_GameplayStart)
    ->Arg(1)
    ->Arg(72)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
