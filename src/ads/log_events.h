#pragma once
// The game's analytics event names, in one place, and LogEvents, the second way into the
// reporter. Every report passes the event name again as its parameter name; the parameter value
// is "started", "completed" or the played level number.
//
// Gameplay reports are "gameplay_" + mode + "_" + level + suffix, with the mode and level as they
// were when the level started. Tunnel (ModeIndex 2) has no prefix: its levels send no gameplay
// report, and GameplayEvent answers "" for it (and for any unknown mode).
#include <span>
#include <string>
#include <string_view>

namespace sitecrew {

class LogEvents {
public:
    // --- fixed names ---------------------------------------------------------------------
    static constexpr std::string_view main_menu_started = "main_menu_started";
    static constexpr std::string_view main_menu_completed = "main_menu_completed";
    static constexpr std::string_view player_selection_started = "player_selection_started";
    static constexpr std::string_view player_selection_to_level_selection =
        "player_selection_to_level_selection";
    static constexpr std::string_view player_selection_to_main_menu =
        "player_selection_to_main_menu";
    static constexpr std::string_view level_selection_started = "level_selection_started";
    static constexpr std::string_view level_selection_completed = "level_selection_completed";
    // The last Snow level won: the end of the game, sent instead of the composed completion.
    static constexpr std::string_view gameplay_completed = "gameplay_completed";
    static constexpr std::string_view gameplay_to_main_menu = "gameplay_to_main_menu";

    // --- parameter values of the screen reports ------------------------------------------
    static constexpr std::string_view started = "started";
    static constexpr std::string_view completed = "completed";

    // --- composed gameplay names ---------------------------------------------------------
    static constexpr std::string_view StartedSuffix = "_started";
    static constexpr std::string_view CompletedSuffix = "_completed";
    static constexpr std::string_view FailedSuffix = "_failed";

    // "gameplay_road_" (1), "gameplay_house_" (3), "gameplay_bridge_" (4), "gameplay_railway_"
    // (5), "gameplay_snow_" (6); "" for Tunnel (2) and anything else.
    static std::string_view GameplayPrefix(int modeIndex);
    // Prefix + level + suffix, or "" when the mode has no prefix.
    static std::string GameplayEvent(int modeIndex, int level, std::string_view suffix);

    // Every fixed name above, for checks over the whole set.
    static std::span<const std::string_view> FixedNames();
    static std::span<const std::string_view> Suffixes();

    // --- the entry point -----------------------------------------------------------------
    // The one shared object, made on first use (it holds no state).
    static LogEvents& Instance();
    // AnalyticsReporter::Event(SceneName, Identifier, value).
    void Event(const std::string& SceneName, const std::string& Identifier,
               const std::string& value);
};

}  // namespace sitecrew
