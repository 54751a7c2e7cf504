#pragma once
// Keeps the saved vehicle list (SaveData::Instance->Players) in step with the vehicles authored
// in the player-selection scene, and copies the saved lock state onto the authored entries.
#include <cstddef>
#include <vector>

#include "core/player_stats.h"

namespace sitecrew {

class PlayerDataHandler {
public:
    // Reconciles the saved list with `Players` (any record with `Name` and `Locked`), saves, and
    // sets each entry's Locked from the saved entry at the same index when the names match.
    // Returns `Players`. SaveData::Instance must be set.
    template <class Entry>
    static std::vector<Entry>& CheckSaveDataPlayers(std::vector<Entry>& Players) {
        std::vector<PlayerStats> authored;
        authored.reserve(Players.size());
        for (const Entry& e : Players)
            authored.push_back(PlayerStats{e.Name, e.Locked});
        const std::vector<PlayerStats>& saved = reconcile(authored);
        for (std::size_t i = 0; i < Players.size() && i < saved.size(); ++i)
            if (Players[i].Name == saved[i].Name) Players[i].Locked = saved[i].Lock;
        return Players;
    }

    // Copies of the entries of `Big` whose Name occurs nowhere in `Small`, in Big's order.
    static std::vector<PlayerStats> giveUnique(const std::vector<PlayerStats>& Small,
                                               const std::vector<PlayerStats>& Big);

    // The saved list made to fit the authored one (empty saved list: taken whole; more authored:
    // the new names appended; fewer authored: the names no longer authored removed; equal counts:
    // unchanged), stored into SaveData::Instance->Players and saved. Returns the stored list.
    static const std::vector<PlayerStats>& reconcile(const std::vector<PlayerStats>& authored);
};

}  // namespace sitecrew
