/*
 * Fits the saved vehicle list to the authored one: the two counts choose whether entries are added
 * or removed, and the names choose which. The work is done on a copy that replaces the live list
 * at the end, and each path saves, even when nothing changed.
 */
#include "core/player_data_handler.h"

#include <algorithm>

#include "core/save_data.h"
#include "core/trov_save_load.h"

namespace sitecrew {

std::vector<PlayerStats> PlayerDataHandler::giveUnique(const std::vector<PlayerStats>& Small,
                                                       const std::vector<PlayerStats>& Big) {
    std::vector<PlayerStats> unique;
    for (const PlayerStats& b : Big) {
        const bool known = std::any_of(Small.begin(), Small.end(),
                                       [&](const PlayerStats& s) { return s.Name == b.Name; });
        if (!known) unique.push_back(PlayerStats{b.Name, b.Lock});
    }
    return unique;
}

const std::vector<PlayerStats>& PlayerDataHandler::reconcile(
    const std::vector<PlayerStats>& authored) {
    std::vector<PlayerStats> saved = SaveData::Instance->Players;
    if (saved.empty()) {
        saved = authored;
    } else if (authored.size() > saved.size()) {
        // This branch only adds: saved A, B with authored A, C, D becomes A, B, C, D.
        for (PlayerStats& added : giveUnique(saved, authored))
            saved.push_back(std::move(added));
    } else if (authored.size() < saved.size()) {
        for (const PlayerStats& gone : giveUnique(authored, saved))
            std::erase_if(saved, [&](const PlayerStats& s) { return s.Name == gone.Name; });
        saved.shrink_to_fit();
    }
    // Equal counts: left as saved, even when the names differ.
    SaveData::Instance->Players = std::move(saved);
    Trov_SaveLoad::SaveProgress();
    // Refers to the live record's own list, so it is valid only while that record and its list
    // stay in place.
    return SaveData::Instance->Players;
}

}  // namespace sitecrew
