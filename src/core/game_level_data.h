#pragma once
// The mode and level numbering every level record, menu and the level controller share.
#include <optional>
#include <string_view>

namespace sitecrew::GameLevelData {

// Mode numbers as the level records, ModeIndex and the analytics prefixes use them; no member 0.
enum class LevelMode : int {
    RoadMode = 1,
    TunnelMode = 2,
    HouseMode = 3,
    BridgeMode = 4,
    RailwayTrack = 5,
    SnowMode = 6,
};

// Names for level numbers (which are carried as plain ints everywhere).
enum class LevelNumber : int {
    One = 1,
    Two = 2,
    Three = 3,
    Four = 4,
    Five = 5,
    Six = 6,
    Seven = 7,
    Eight = 8,
    Nine = 9,
    Ten = 10,
    Eleven = 11,
    Tweleve = 12,
    Thirteen = 13,
    Forteen = 14,
    Fifteen = 15,
    Sixteen = 16,
};

// "RoadMode" for LevelMode::RoadMode; empty for a number no member has.
std::string_view levelModeName(LevelMode mode);
// The member of that exact name, or of that number written in decimal ("3"); nullopt otherwise.
std::optional<LevelMode> parseLevelMode(std::string_view text);

}  // namespace sitecrew::GameLevelData

namespace sitecrew {
using GameLevelData::LevelMode;
using GameLevelData::LevelNumber;
}  // namespace sitecrew
