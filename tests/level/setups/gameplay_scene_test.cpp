// The authored gameplay scene: Road level 1 starts from it with the excavator's drill, the work
// bar and the first instruction, and one completed task wins it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_controller.h"
#include "platform/data/type_registry.h"
#include "platform/ui/image.h"

namespace sitecrew::testing {
namespace {

std::string contentFile(const std::string& path) {
    std::ifstream in(std::string(SITECREW_SOURCE_DIR) + "/content/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gameplay scene is spread over includes, prefabs and level files: the run gets them all.
void addContent(GameTestRun& run) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SITECREW_SOURCE_DIR) / "content";
    run.addFile("sounds.json", contentFile("sounds.json"));
    for (const char* dir : {"scenes/GamePlay", "prefabs", "levels/road"})
        for (const auto& e : fs::directory_iterator(root / dir))
            if (e.path().extension() == ".json") {
                std::string rel = fs::relative(e.path(), root).generic_string();
                run.addFile(rel, contentFile(rel));
            }
}

TEST(GamePlayScene, StartsRoadLevel1WithTheDrillAndIsWonByOneTask) {
    GameTestRun run;
    addContent(run);
    GameManager& g = GameManager::Instance();
    g.SelectedMode = LevelMode::RoadMode;
    g.CurrentLevel = 1;
    ASSERT_TRUE(run.loadScene(contentFile("scenes/GamePlay.json"), "GamePlay"));
    run.seconds(1.5);

    EXPECT_EQ(g.CurrentPlayer, 1);
    auto* excavator = run.component<Excavator_Controller>("Excavator");
    ASSERT_NE(excavator, nullptr);
    EXPECT_TRUE(excavator->enabled());
    EXPECT_EQ(excavator->Bucket.get(), excavator->Driller.get());
    EXPECT_EQ(g.NoOfRoadPatches, 20);
    ASSERT_NE(GamePlay::Instance(), nullptr);
    EXPECT_TRUE(GamePlay::Instance()->Progress->activeInHierarchy());
    EXPECT_EQ(GamePlay::Instance()->progressBar->fillAmount, 0);
    EXPECT_TRUE(run.find("Canvas/Instruction Panel")->activeInHierarchy());
    EXPECT_EQ(g.Objectives, 1);

    ASSERT_TRUE(
        sc::TypeRegistry::instance().call(*run.find("HUD"), "GamePlay", "DoTaskComplete", {}));
    run.seconds(2);
    EXPECT_TRUE(run.find("Canvas/Level Complete")->activeInHierarchy());
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

}  // namespace
}  // namespace sitecrew::testing
