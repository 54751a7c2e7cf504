/*
 * Builds every event name the game can send and checks that the names are distinct, within the
 * services' limits and joined from the right parts.
 */
#include "ads/log_events.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace sitecrew {
namespace {

// What analytics services accept as an event (and parameter) name: at most 40 characters, a
// letter first, then letters, digits and underscores.
bool fitsAnalyticsLimits(std::string_view name) {
    // The empty case has to leave first, because the next line reads the first character.
    if (name.empty() || name.size() > 40) return false;
    // The cast matters because the character functions are undefined for negative values, which a
    // plain char can hold.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

TEST(LogEvents, EveryNameTheGameCanSendFitsTheAnalyticsLimits) {
    std::set<std::string> names;
    for (std::string_view n : LogEvents::FixedNames())
        names.insert(std::string(n));
    // Mode 2 is included on purpose: it yields empty names, which the loop skips, leaving five
    // modes that report.
    for (int mode = 1; mode <= 6; ++mode)
        for (int level = 1; level <= 16; ++level)
            for (std::string_view suffix : LogEvents::Suffixes())
                if (auto n = LogEvents::GameplayEvent(mode, level, suffix); !n.empty())
                    names.insert(n);
    // The set merges equal names, so any clash lowers the total below 9 + 5 * 16 * 3 = 249.
    EXPECT_EQ(names.size(), 9u + 5u * 16u * 3u) << "every name distinct";
    for (const std::string& n : names)
        EXPECT_TRUE(fitsAnalyticsLimits(n)) << n;
}

TEST(LogEvents, GameplayNamesJoinPrefixLevelAndSuffix) {
    struct Case {
        int mode, level;
        std::string_view suffix, expected;
    };
    // Modes 0 and 7 lie just outside the range 1 to 6 and must give an empty name, the same answer
    // as a mode that does not report.
    const Case cases[] = {
        {1, 3, LogEvents::CompletedSuffix, "gameplay_road_3_completed"},
        {2, 4, LogEvents::StartedSuffix, ""},  // Tunnel sends no gameplay report
        {3, 16, LogEvents::FailedSuffix, "gameplay_house_16_failed"},
        {4, 1, LogEvents::StartedSuffix, "gameplay_bridge_1_started"},
        {5, 12, LogEvents::CompletedSuffix, "gameplay_railway_12_completed"},
        {6, 13, LogEvents::FailedSuffix, "gameplay_snow_13_failed"},
        {0, 1, LogEvents::StartedSuffix, ""},
        {7, 1, LogEvents::StartedSuffix, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogEvents::GameplayEvent(c.mode, c.level, c.suffix), c.expected)
            << "mode " << c.mode << " level " << c.level;
}

}  // namespace
}  // namespace sitecrew
