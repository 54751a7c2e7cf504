#include "menus/trov_reward_item.h"

#include "platform/services/float_text.h"

namespace sitecrew {

std::string rewardAmountText(float amount) {
    // Fixed notation: the plain shortest form would write 100000 as "1e+05".
    return sc::fixedText(amount);
}

std::string rewardCardText(const Trov_RewardItem& item) {
    switch (item.rewardType) {
        case RewardType::COINS:
            return rewardAmountText(item.rewardAmount) + " " + item.rewardName;
        case RewardType::PLAYER:
            return item.rewardName;
        case RewardType::REMOVE_ADS:
            return "REMOVE ADS";
        case RewardType::UNLOCK_EVERYTHING:
            return "UNLOCK EVERYTHING";
    }
    return item.rewardName;  // a number outside the members
}

}  // namespace sitecrew
