/*
 * Builds records in which seven chosen fields are carried over and the others keep their defaults,
 * so a change to TunnelLevel, for example, does not show in the result.
 */
#include "core/save_data.h"

#include <utility>

namespace sitecrew {

// The arguments levels, totalnewlevels and snowLevel fill RoadLevel, RailwayModeLevel and
// TotalSnowModeLevel; SnowLevel stays at 1.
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

SaveData SaveData::reducedFrom(const SaveData& r) {
    return SaveData(r.RemoveAds, r.RoadLevel, r.Coins, r.Players, r.dailyRewardsData,
                    r.RailwayModeLevel, r.TotalSnowModeLevel);
}

SaveData SaveData::SaveObjectCreator() {
    return Instance ? reducedFrom(*Instance) : reducedFrom(SaveData{});
}

}  // namespace sitecrew
