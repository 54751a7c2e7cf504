#include "tools/autoplay_conditions.h"

#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/player_vehicles.h"
#include "tools/autoplay_driver.h"

namespace sc {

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
        case K::Ended:
            return levelEnded;
    }
    return false;
}

}  // namespace sc
