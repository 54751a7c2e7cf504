#include "menus/trov_reward_item.h"

#include <charconv>

namespace sitecrew {

std::string rewardAmountText(float amount) {
    char buf[64];  // room for any float in fixed notation (FLT_MAX has 39 digits)
    // Fixed notation: the plain shortest form would write 100000 as "1e+05".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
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
