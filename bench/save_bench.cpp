// Saving the game: SaveProgress (two serialisations, the digest, a temporary file written,
// synced and renamed over the save, the folder synced) against the floor any durable save pays,
// writing and syncing the same bytes to a file in the same folder (in place, and as a new file).
// Both run in one process on one folder; compare their times in the same run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/core_types.h"
#include "core/save_data.h"
#include "core/save_data_json.h"
#include "core/trov_save_load.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"

namespace {

namespace fs = std::filesystem;
using sitecrew::SaveData;
using sitecrew::Trov_SaveLoad;

// A save record as a player several hours in has it: every vehicle listed, daily rewards kept.
void fillProgress(SaveData& s) {
    s.Coins = 48250;
    s.RoadLevel = 10;
    s.HouseLevel = 7;
    for (const char* name :
         {"Dump Truck", "Road Roller", "Excavator", "Drill Excavator", "Crane", "Forklift",
          "Cement Truck", "Water Truck", "Charcoal Truck", "Painter", "Front Cleaner"})
        s.Players.push_back({name, false});
    sitecrew::Trov_DailyRewardsSaveableData daily;
    for (int day = 1; day <= 7; ++day)
        daily.rewards.push_back({"Day" + std::to_string(day), day < 4});
    daily.lastRewardClaimTime = "2026-12-22T09:30:00";
    s.dailyRewardsData = daily;
}

// SAVE_BENCH_DIR picks the folder (a real disk: fsync is what is measured).
fs::path benchFolder() {
    const char* dir = std::getenv("SAVE_BENCH_DIR");
    fs::path folder = dir && *dir ? fs::path(dir)
                                  : fs::temp_directory_path() /
                                        ("sitecrew-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

struct Run {
    fs::path folder = benchFolder();
    std::unique_ptr<sc::App> app;
    Run() {
        sc::App::addTypeRegistration(&sitecrew::registerCoreTypes);
        sc::AppOptions o;
        o.dataDir = folder;
        o.content = std::make_shared<sc::MemoryContent>();
        auto made = sc::App::create(o);
        if (!made) std::abort();
        app = std::move(made.value());
        SaveData::Instance = std::make_shared<SaveData>();
        fillProgress(*SaveData::Instance);
    }
};

Run& run() {
    static Run r;
    return r;
}

void BM_SaveProgress(benchmark::State& state) {
    run();
    for (auto _ : state) {
        SaveData::Instance->Coins += 1;  // a real change each time
        if (!Trov_SaveLoad::SaveProgress()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long long>(fs::file_size(Trov_SaveLoad::GetSavePath())));
}

// The same bytes, written in place and synced: no digest, no temporary file, no rename.
void BM_WriteAndSyncSameBytes(benchmark::State& state) {
    Run& r = run();
    const std::string text = sitecrew::toSaveText(*SaveData::Instance);
    const fs::path path = r.folder / "plain.json";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// The same bytes into a file made new each time (no truncation of an old one), synced.
void BM_WriteAndSyncNewFile(benchmark::State& state) {
    Run& r = run();
    const std::string text = sitecrew::toSaveText(*SaveData::Instance);
    const fs::path path = r.folder / "fresh.json";
    for (auto _ : state) {
        ::unlink(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// The atomic replacement alone (what SaveProgress does on disk, without the serialisations).
void BM_ReplaceWithoutFolderSync(benchmark::State& state) {
    Run& r = run();
    const std::string text = sitecrew::toSaveText(*SaveData::Instance);
    const fs::path path = r.folder / "replaced.json";
    const fs::path tmp = r.folder / "replaced.json.tmp";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        ::close(fd);
        if (::rename(tmp.c_str(), path.c_str()) != 0) state.SkipWithError("rename failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// What the digest and the serialisations cost alone, without the disk.
void BM_SaveTextAndDigest(benchmark::State& state) {
    run();
    for (auto _ : state)
        benchmark::DoNotOptimize(Trov_SaveLoad::fileTextFor(*SaveData::Instance));
}

BENCHMARK(BM_SaveProgress)->UseRealTime();
BENCHMARK(BM_WriteAndSyncSameBytes)->UseRealTime();
BENCHMARK(BM_WriteAndSyncNewFile)->UseRealTime();
BENCHMARK(BM_ReplaceWithoutFolderSync)->UseRealTime();
BENCHMARK(BM_SaveTextAndDigest);

}  // namespace

BENCHMARK_MAIN();
