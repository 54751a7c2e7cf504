#pragma once
// Only the played level's file is read when a scene loads. A scene lists its level files as
//
//   {"include": "levels/road/01.json", "when": "RoadMode 1", "ids": "road_01"}
//
// and the condition "<LevelMode name> <level>" holds only for the mode and level the game state
// has selected. Records that point into the levels not read hold empty references, as for a
// level that is gone. Tools that want every level (the content lint) clear the condition.
#include <optional>
#include <string_view>

#include "core/game_level_data.h"

namespace sitecrew::PlayedLevelFiles {

struct Level {
    LevelMode mode;
    int number;
};

// The mode and level a condition names, or nullopt when it is not "<LevelMode name> <1-99>".
std::optional<Level> parseCondition(std::string_view when);

// Sets the condition on every new run of the app, once per process.
void install();

}  // namespace sitecrew::PlayedLevelFiles
