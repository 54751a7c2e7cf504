#pragma once
// All progress that outlives a run of the app: one record, held in SaveData::Instance and
// stored as one JSON file by Trov_SaveLoad. Every change of it is followed by
// Trov_SaveLoad::SaveProgress().
//
// The members are serialised by name, in declaration order; keep that order (the stored files
// and their digests depend on it).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player_stats.h"
#include "core/trov_daily_rewards_saveable_data.h"

namespace sitecrew {

class SaveData {
public:
    // The one live record. Null until the load-once step (core/load_once.h) or a scene
    // controller puts a record in; reset to null for each new run of the app. Check before use
    // where a scene may run without the load-once step.
    static inline std::shared_ptr<SaveData> Instance;

    bool RemoveAds = false;
    bool UnlockLevels = false;
    bool UnlockModes = true;
    bool UnlockTunnelMode = false;
    bool UnlockHouseMode = false;
    bool UnlockBridgeMode = false;
    bool UnlockNewMode = false;  // the Railway-track mode
    bool UnlockSnowMode = false;
    bool UnlockEverything = false;
    int RoadLevel = 1;
    int TunnelLevel = 1;
    int HouseLevel = 1;
    int BridgeLevel = 1;
    int RailwayLevel = 1;
    int SnowLevel = 1;
    int Coins = 0;
    std::vector<PlayerStats> Players;
    std::optional<std::string> hashOfSaveData;  // null in a new record
    int TotalRoadLevel = 10;
    int TotalTunnelLevel = 11;
    int TotalHouseLevel = 16;
    int TotalBridgeLevel = 10;
    int RailwayModeLevel = 12;
    int TotalSnowModeLevel = 13;
    std::optional<Trov_DailyRewardsSaveableData> dailyRewardsData;  // none in a new record

    SaveData() = default;
    // Every default, then these seven fields.
    SaveData(bool ads, int levels, int coins, std::vector<PlayerStats> _players,
             std::optional<Trov_DailyRewardsSaveableData> dailyRewardsData, int totalnewlevels,
             int snowLevel);

    // The reduced record the digest covers: the second constructor over RemoveAds, RoadLevel,
    // Coins, Players, dailyRewardsData, RailwayModeLevel and TotalSnowModeLevel of Instance
    // (every other field at its default); a default record's when Instance is empty.
    static SaveData SaveObjectCreator();
    // The same reduction of any record.
    static SaveData reducedFrom(const SaveData& record);

    // Adds the whole part of `amount` (negative spends) to Coins, held within int's range: a
    // save file may hold any int, and a win or reward on top of it must not wrap round.
    void addCoins(double amount);

    bool operator==(const SaveData&) const = default;
};

}  // namespace sitecrew
