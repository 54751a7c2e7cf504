#pragma once
// One day card of the daily-rewards panel, authored in the scene.
#include <cstdint>
#include <string>

#include "platform/scene/handle.h"

namespace sc {
class SceneObject;
}

namespace sitecrew {

enum class RewardType : std::int32_t {
    COINS = 0,
    PLAYER = 1,
    REMOVE_ADS = 2,
    UNLOCK_EVERYTHING = 3,
};

struct Trov_RewardItem {
    std::string day;          // the card's name; the saved entry's name
    std::string rewardName;   // shown beside the amount; for PLAYER the vehicle's name
    std::string rewardImage;  // sprite of the reward
    RewardType rewardType = RewardType::COINS;
    float rewardAmount = 0;       // COINS: coins paid (the whole part)
    int playerIndexToUnlock = 0;  // PLAYER: index of the vehicle in the saved vehicle list
    bool claimed = false;         // restored from the save
    // The card on screen: children "Text Day", "Image Reward", "Text Reward", and an image
    // whose colour marks its state.
    sc::Handle<sc::SceneObject> rewardUiObject;
};

// The text a card shows for its reward ("250.7 COINS", the vehicle's name, "REMOVE ADS", ...).
std::string rewardCardText(const Trov_RewardItem& item);
// A reward amount in its shortest decimal form, never in exponent notation (250.7, 100, 100000).
std::string rewardAmountText(float amount);

}  // namespace sitecrew
