#pragma once
// The kind of a reward in the level records.

namespace sitecrew {

enum class RewardTypes : int {
    Coins = 0,
    Other = 1,
};

}  // namespace sitecrew
