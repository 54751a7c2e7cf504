/*
 * Reduces a save record to the fields its digest covers and keeps coin sums within int.
 */
#include "core/save_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sitecrew {

SaveData::SaveData(bool ads, int levels, int coins, std::vector<PlayerStats> _players,
                   std::optional<Trov_DailyRewardsSaveableData> dailyRewardsData,
                   int totalnewlevels, int snowLevel)
    : RemoveAds(ads),
      RoadLevel(levels),
      Coins(coins),
      Players(std::move(_players)),
      RailwayModeLevel(totalnewlevels),
      TotalSnowModeLevel(snowLevel),
      dailyRewardsData(std::move(dailyRewardsData)) {}

// hashOfSaveData is not carried over, so a digest stored earlier does not affect the text the next
// one is computed from.
SaveData SaveData::reducedFrom(const SaveData& r) {
    return SaveData(r.RemoveAds, r.RoadLevel, r.Coins, r.Players, r.dailyRewardsData,
                    r.RailwayModeLevel, r.TotalSnowModeLevel);
}

void SaveData::addCoins(double amount) {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(amount)) return;
    // Every int is exact in a double, so the sum is exact up to the clamp.
    const double sum = static_cast<double>(Coins) + std::trunc(amount);
    // With 2147483600 coins, adding 100.9 gives 2147483700, held at 2147483647.
    Coins = static_cast<int>(std::clamp(sum, static_cast<double>(std::numeric_limits<int>::min()),
                                        static_cast<double>(std::numeric_limits<int>::max())));
}

SaveData SaveData::SaveObjectCreator() {
    return Instance ? reducedFrom(*Instance) : reducedFrom(SaveData{});
}

}  // namespace sitecrew
