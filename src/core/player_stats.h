#pragma once
// The saved unlock state of one vehicle of the player-selection scene, matched by name.
#include <string>

namespace sitecrew {

struct PlayerStats {
    std::string Name;  // the vehicle's name as authored in player selection
    bool Lock = true;  // true = still locked

    bool operator==(const PlayerStats&) const = default;
};

}  // namespace sitecrew
