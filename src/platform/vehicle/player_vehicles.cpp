/*
 * The player is whichever vehicle a single weak handle resolves to, so queries compare addresses
 * and a new registration just overwrites the old one.
 */
#include "platform/vehicle/player_vehicles.h"

#include "platform/vehicle/driving_component.h"

namespace sc {

PlayerVehicles::PlayerVehicles(Engine&) {}

void PlayerVehicles::registerPlayerVehicle(DrivingComponent& vehicle) {
    player_ = vehicle.handle<DrivingComponent>();
}

void PlayerVehicles::unregisterPlayerVehicle(const DrivingComponent* vehicle) {
    // A vehicle that has already been replaced can unregister itself without removing its
    // successor.
    if (!vehicle || player_.get() == vehicle) player_.reset();
}

bool PlayerVehicles::isPlayer(const DrivingComponent& vehicle) const {
    return player_.get() == &vehicle;
}

}  // namespace sc
