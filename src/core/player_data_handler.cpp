#include "core/player_data_handler.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/save_data.h"
#include "core/trov_save_load.h"

namespace sitecrew {

std::vector<PlayerStats> PlayerDataHandler::giveUnique(const std::vector<PlayerStats>& Small,
                                                       const std::vector<PlayerStats>& Big) {
    // A set of names, not a scan of Small per entry: a save may hold many entries.
    std::unordered_set<std::string_view> known;
    known.reserve(Small.size());
    for (const PlayerStats& s : Small)
        known.insert(s.Name);
    std::vector<PlayerStats> unique;
    for (const PlayerStats& b : Big)
        if (!known.contains(b.Name)) unique.push_back(PlayerStats{b.Name, b.Lock});
    return unique;
}

const std::vector<PlayerStats>& PlayerDataHandler::reconcile(
    const std::vector<PlayerStats>& authored) {
    std::vector<PlayerStats> saved = SaveData::Instance->Players;
    if (saved.empty()) {
        saved = authored;
    } else if (authored.size() > saved.size()) {
        for (PlayerStats& added : giveUnique(saved, authored))
            saved.push_back(std::move(added));
    } else if (authored.size() < saved.size()) {
        // One pass over the list, whatever the number of names gone.
        std::unordered_set<std::string> gone;
        for (PlayerStats& g : giveUnique(authored, saved))
            gone.insert(std::move(g.Name));
        std::erase_if(saved, [&](const PlayerStats& s) { return gone.contains(s.Name); });
        saved.shrink_to_fit();
    }
    // Equal counts: left as saved, even when the names differ.
    SaveData::Instance->Players = std::move(saved);
    Trov_SaveLoad::SaveProgress();
    return SaveData::Instance->Players;
}

}  // namespace sitecrew
