/*
 * Answers one yes-or-no question about the running game per call and keeps nothing between calls.
 * Counters come from the GameManager instance, objects from a lookup by name, and the vehicle
 * position from the same poseOf that feeds the steering controller.
 */
#include "tools/autoplay_conditions.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/player_vehicles.h"
#include "tools/autoplay_driver.h"

namespace sc {

// A name missing from this chain reads as 0, which meets any atMost of 0 or more, so a new counter
// has to be added here too.
double counterValue(const std::string& name) {
    const auto& g = sitecrew::GameManager::Instance();
    if (name == "NoOfRoadPatches") return g.NoOfRoadPatches;
    if (name == "NoOfSandPatches") return g.NoOfSandPatches;
    if (name == "RocksNeedToClear") return g.RocksNeedToClear;
    if (name == "Objectives") return g.Objectives;
    return 0;
}

bool conditionHolds(const AutoplayCondition& c, const Engine& engine, bool levelEnded) {
    using K = AutoplayCondition::Kind;
    switch (c.kind) {
        case K::Counter:
            return counterValue(c.name) <= c.atMost;
        case K::Active:
            return engine.find(c.name) != nullptr;
        case K::Near: {
            const auto* vehicles = engine.findModule<PlayerVehicles>();
            const DrivingComponent* v = vehicles ? vehicles->player().get() : nullptr;
            return v && Vector2::distance(poseOf(*v).position, c.point) <= c.within;
        }
        case K::Angle: {
            const SceneObject* o = engine.find(c.name);
            if (!o) return false;
            const Vector3 e = o->transform().localEulerAngles();
            const double a = c.axis == 0 ? e.x : c.axis == 1 ? e.y : e.z;
            using T = AutoplayCondition::AngleTest;
            // The one-sided tests need a signed value: 350 becomes -10, which passes "at most -5"
            // where the raw 350 would not.
            const double signedAngle = a > 180 ? a - 360 : a;  // Euler angles read 0..360
            if (c.angleTest == T::AtMost) return signedAngle <= c.atMost;
            if (c.angleTest == T::AtLeast) return signedAngle >= c.atMost;
            // Distance around the circle, with atMost as the target: a = 359 and target -2 differ
            // by 361, fmod leaves 1, and min(1, 359) gives 1 degree off.
            const double off = std::fmod(std::fabs(a - c.atMost), 360.0);
            return std::min(off, 360.0 - off) <= c.within;
        }
        case K::Ended:
            return levelEnded;
    }
    return false;
}

}  // namespace sc
