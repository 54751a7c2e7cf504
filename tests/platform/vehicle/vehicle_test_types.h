#pragma once
// The scene types the vehicle tests author: registered once, before any test makes an App.
#include "platform/app/app.h"
#include "platform/looks/looks_types.h"
#include "platform/physics/physics_types.h"
#include "platform/sound/sound_types.h"
#include "platform/vehicle/vehicle_types.h"

namespace sc::testing {

inline const bool kVehicleTestTypes = [] {
    App::addTypeRegistration(&registerPhysicsTypes);
    App::addTypeRegistration(&registerSoundTypes);
    App::addTypeRegistration(&registerLooksTypes);
    App::addTypeRegistration(&registerVehicleTypes);
    return true;
}();

}  // namespace sc::testing
