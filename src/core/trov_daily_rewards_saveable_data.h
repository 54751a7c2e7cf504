#pragma once
// The daily rewards' saved state: which rewards were claimed and when the last one was.
#include <string>
#include <vector>

namespace sitecrew {

struct Trov_DailyRewardSaveableAttributes {
    std::string name;
    bool isClaimed = false;

    bool operator==(const Trov_DailyRewardSaveableAttributes&) const = default;
};

struct Trov_DailyRewardsSaveableData {
    // The earliest date-time in the platform's text form (sc::WallClock::format).
    static constexpr const char* kNeverClaimed = "0001-01-01T00:00:00";

    std::vector<Trov_DailyRewardSaveableAttributes> rewards;
    std::string lastRewardClaimTime = kNeverClaimed;

    bool operator==(const Trov_DailyRewardsSaveableData&) const = default;
};

}  // namespace sitecrew
