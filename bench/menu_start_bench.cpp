// Starting the game: from the App's creation to the first frame of the main menu, through the
// consent scene (already answered, so it moves on at once) and the splash with a wait of 0 s,
// offline (no ad is loaded or shown). The game's own content folder; only the splash's wait is
// changed. A returning player: the data folder keeps its save file and preferences between runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game_types.h"
#include "platform/app/app.h"
#include "platform/data/content_files.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(SITECREW_SOURCE_DIR) / "content";

// The content folder with some files replaced.
class PatchedContent : public sc::ContentFiles {
public:
    explicit PatchedContent(fs::path root) : files_(std::move(root)) {}
    void replace(std::string path, std::string text) {
        patched_[std::move(path)] = std::move(text);
    }

    sc::Result<std::string> read(std::string_view path) const override {
        if (auto it = patched_.find(std::string(path)); it != patched_.end()) return it->second;
        return files_.read(path);
    }
    bool exists(std::string_view path) const override {
        return patched_.count(std::string(path)) || files_.exists(path);
    }
    std::string label(std::string_view path) const override { return files_.label(path); }

private:
    sc::DirectoryContent files_;
    std::map<std::string, std::string> patched_;
};

std::shared_ptr<PatchedContent> contentWithoutSplashWait() {
    auto content = std::make_shared<PatchedContent>(kContent);
    auto splash = nlohmann::json::parse(*content->read("scenes/SplashScreen.json"));
    for (auto& object : splash["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"])
            if (component["type"] == "Trov_SplashScreen") component["WaitTime"] = 0;
    }
    content->replace("scenes/SplashScreen.json", splash.dump());
    return content;
}

sc::AppOptions options(const fs::path& data, const std::shared_ptr<PatchedContent>& content) {
    sc::AppOptions o;
    o.contentDir = kContent;
    o.dataDir = data;
    o.content = content;
    sc::DeviceProfile device;
    device.reachability = sc::Reachability::NotReachable;
    o.device = device;
    return o;
}

bool inMainMenu(sc::App& app) {
    sc::Scene* s = app.engine().scenes().activeScene();
    return s && s->name() == "MainMenu";
}

void BM_StartToMainMenu(benchmark::State& state) {
    sc::App::addTypeRegistration(&sitecrew::registerGameTypes);
    const fs::path data =
        fs::temp_directory_path() / ("sitecrew-menu-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto content = contentWithoutSplashWait();
    {
        // The first launch: consent given, save file written.
        auto app = sc::App::create(options(data, content));
        if (!app) {
            state.SkipWithError(app.error().c_str());
            return;
        }
        (*app)->preferences().setInt("IsFirsttime", 1);
        if (!(*app)->start()) {
            state.SkipWithError("the first scene did not load");
            return;
        }
        (*app)->frame(1.0 / 60);
    }
    int frames = 0;
    for (auto _ : state) {
        auto created = sc::App::create(options(data, content));
        if (!created || !(*created)->start()) {
            state.SkipWithError("the app did not start");
            break;
        }
        std::unique_ptr<sc::App> app = std::move(created.value());
        frames = 0;
        // Until the frame in which the main menu's controller has started.
        bool menuFrameRun = false;
        while (!menuFrameRun && frames < 600) {
            const bool before = inMainMenu(*app);
            app->frame(1.0 / 60);
            ++frames;
            menuFrameRun = before;
        }
        if (!menuFrameRun) {
            state.SkipWithError("the main menu never came");
            break;
        }
        state.PauseTiming();
        app.reset();  // the teardown is not part of the start
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    fs::remove_all(data);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
