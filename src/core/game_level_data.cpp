/*
 * Converts between level modes and text. Parsing tries the names first by running levelModeName
 * over kModes, then a decimal number, so a new mode must go into both the table and the switch.
 */
#include "core/game_level_data.h"

#include <charconv>

namespace sitecrew::GameLevelData {

namespace {

constexpr LevelMode kModes[] = {LevelMode::RoadMode,     LevelMode::TunnelMode,
                                LevelMode::HouseMode,    LevelMode::BridgeMode,
                                LevelMode::RailwayTrack, LevelMode::SnowMode};

}  // namespace

std::string_view levelModeName(LevelMode mode) {
    switch (mode) {
        case LevelMode::RoadMode:
            return "RoadMode";
        case LevelMode::TunnelMode:
            return "TunnelMode";
        case LevelMode::HouseMode:
            return "HouseMode";
        case LevelMode::BridgeMode:
            return "BridgeMode";
        case LevelMode::RailwayTrack:
            return "RailwayTrack";
        case LevelMode::SnowMode:
            return "SnowMode";
    }
    // Reached by a value cast from a number outside 1 to 6.
    return {};
}

std::optional<LevelMode> parseLevelMode(std::string_view text) {
    for (LevelMode m : kModes)
        if (levelModeName(m) == text) return m;
    int n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    // The whole text must be the number: "3" gives HouseMode, "3x" stops before the end and is
    // refused, and "7" parses but matches no mode.
    if (text.empty() || ec != std::errc{} || p != end) return std::nullopt;
    for (LevelMode m : kModes)
        if (static_cast<int>(m) == n) return m;
    return std::nullopt;
}

}  // namespace sitecrew::GameLevelData
