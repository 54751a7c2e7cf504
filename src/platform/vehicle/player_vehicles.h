#pragma once
// The player-vehicle registry of one run (an engine module): which driving component answers the
// player's driving input, and the global controller type.
//
// The registry keeps a weak handle: a destroyed vehicle simply leaves it empty. Registering
// another vehicle replaces the previous one (only one vehicle is the player at a time).
//
// The controller type tells the game's controls which way the player drives: Keyboard (the
// default, a desktop build) or Touch (on-screen pedals and wheel; the main menu switches to it).
// Both feed the same named input axes and buttons, so the driving component reads input the same
// way in either mode; the type is for the user interface that shows or hides on-screen controls.
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class DrivingComponent;

enum class ControllerType { Touch = 0, Keyboard = 1 };

class PlayerVehicles {
public:
    explicit PlayerVehicles(Engine& engine);

    void registerPlayerVehicle(DrivingComponent& vehicle);
    // Empties the registry, if `vehicle` is the one registered (a null argument always does).
    void unregisterPlayerVehicle(const DrivingComponent* vehicle = nullptr);
    // The registered vehicle; absent when none was registered or it has been destroyed.
    Handle<DrivingComponent> player() const { return player_; }
    bool isPlayer(const DrivingComponent& vehicle) const;

    ControllerType controllerType() const { return controllerType_; }
    void setControllerType(ControllerType type) { controllerType_ = type; }

private:
    Handle<DrivingComponent> player_;
    ControllerType controllerType_ = ControllerType::Keyboard;
};

}  // namespace sc
