#pragma once
// A scene target for the relays' event lists: "Hit"(name) records when each named event came,
// in game time. Also the trigger zone the contact relays sit on and the truck driven through it.
#include <map>
#include <string>
#include <vector>

#include "game_test_run.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace sitecrew::testing {

class RelayCounter : public sc::Component {
public:
    void Hit(const std::string& name) { hits[name].push_back(engine().time().time()); }
    int count(const std::string& name) const {
        auto it = hits.find(name);
        return it == hits.end() ? 0 : static_cast<int>(it->second.size());
    }
    std::map<std::string, std::vector<double>> hits;
};

inline void registerRelayCounter() {
    sc::TypeRegistry::instance()
        .component<RelayCounter>("RelayCounter")
        .op("Hit", &RelayCounter::Hit);
}

// A game run that also knows RelayCounter.
class RelayRun : public GameTestRun {
public:
    RelayRun() : GameTestRun((addCounter(), Options{})) {}
    RelayCounter& counter() { return *component<RelayCounter>("Counter"); }

private:
    static Options addCounter() {
        static const bool added = [] {
            sc::App::addTypeRegistration(&registerRelayCounter);
            return true;
        }();
        (void)added;
        return {};
    }
};

// An event list entry that records `name` on the object "Counter".
inline std::string hit(const std::string& name) {
    return R"([{"target": {"path": "Counter"}, "component": "RelayCounter", "op": "Hit", "arg": ")" +
           name + R"("}])";
}

constexpr const char* kCounterObject =
    R"({"name": "Counter", "components": [{"type": "RelayCounter"}]})";

// A truck tagged Player, parked at x 10, whose only collider is on its untagged wheel.
constexpr const char* kWheeledTruck = R"({"name": "Truck", "tag": "Player",
    "transform": {"position": [10, 0, 0]},
    "components": [{"type": "RigidBody", "useGravity": false}],
    "children": [{"name": "Wheel", "components": [{"type": "SphereCollider"}]}]})";

// The counter, a 2 m trigger box "Zone" at the origin carrying `relay`, and `visitor`.
inline std::string zoneScene(const std::string& relay, const std::string& visitor = kWheeledTruck) {
    return R"({"objects": [)" + std::string(kCounterObject) + R"(,
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        )" +
           relay + R"(]}, )" + visitor + "]}";
}

// Drives the "Truck" from x 10 into the zone at the origin and out again, three frames each.
inline void visit(RelayRun& run) {
    sc::Transform& truck = run.find("Truck")->transform();
    truck.setPosition({0, 0, 0});
    run.frames(3);
    truck.setPosition({10, 0, 0});
    run.frames(3);
}

}  // namespace sitecrew::testing
