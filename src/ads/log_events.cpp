/*
 * Supplies the analytics event names and hands events to the reporter. Some names are fixed; the
 * gameplay ones are assembled from a prefix for the mode, the level number and a suffix.
 */
#include "ads/log_events.h"

#include <array>

#include "ads/analytics_reporter.h"

namespace sitecrew {

namespace {

constexpr std::array<std::string_view, 9> kFixed{
    LogEvents::main_menu_started,
    LogEvents::main_menu_completed,
    LogEvents::player_selection_started,
    LogEvents::player_selection_to_level_selection,
    LogEvents::player_selection_to_main_menu,
    LogEvents::level_selection_started,
    LogEvents::level_selection_completed,
    LogEvents::gameplay_completed,
    LogEvents::gameplay_to_main_menu,
};

constexpr std::array<std::string_view, 3> kSuffixes{
    LogEvents::StartedSuffix, LogEvents::CompletedSuffix, LogEvents::FailedSuffix};

}  // namespace

std::string_view LogEvents::GameplayPrefix(int modeIndex) {
    switch (modeIndex) {
        case 1:
            return "gameplay_road_";
        case 3:
            return "gameplay_house_";
        case 4:
            return "gameplay_bridge_";
        case 5:
            return "gameplay_railway_";
        case 6:
            return "gameplay_snow_";
        default:
            return {};  // Tunnel (2) reports no gameplay events
    }
}

std::string LogEvents::GameplayEvent(int modeIndex, int level, std::string_view suffix) {
    const std::string_view prefix = GameplayPrefix(modeIndex);
    // Without a prefix there is no name to build: mode 2 gives an empty string, which a caller can
    // test for. Mode 3 with level 12 gives gameplay_house_12 followed by the suffix.
    if (prefix.empty()) return {};
    std::string name(prefix);
    name += std::to_string(level);
    name += suffix;
    return name;
}

std::span<const std::string_view> LogEvents::FixedNames() {
    // The span refers to a constant array that lives for the whole program, so it may be kept.
    return kFixed;
}

std::span<const std::string_view> LogEvents::Suffixes() {
    return kSuffixes;
}

LogEvents& LogEvents::Instance() {
    static LogEvents instance;
    return instance;
}

void LogEvents::Event(const std::string& SceneName, const std::string& Identifier,
                      const std::string& value) {
    // Does not wait for the sending: the reporter sends the event after its delay, or drops it if
    // the service is not ready by then.
    AnalyticsReporter::Event(SceneName, Identifier, value);
}

}  // namespace sitecrew
