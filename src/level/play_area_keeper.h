#pragma once
// Keeps the player's vehicle on its level: beside the level controller, it measures how far (on
// the ground plane) the vehicle is from the level's area: the static colliders of the level's
// object that one can drive or work on (its triggers, and solid ones at least 2.5 m across both
// ways: roads, yards, cliffs; not trees, poles or rails), measured once when the level has
// started; its
// path (the spawn point, then each objective's finish point in order) and the spots where
// control was handed to a vehicle.
//   - Farther than `wayBackDistance`: the guidance arrow points back (at a "Way Back" marker just
//     inside the nearest part of the area) until the vehicle is within `wayBackDistance` x 0.7
//     again; then the arrow gets back whatever the level pointed it at meanwhile.
//   - Farther than `resetDistance`, or fallen `fallDepth` below its spawn point: the screen fades
//     and the vehicle is put back on the nearest point of the path, facing along it, stopped.
// Nothing happens while the level is over (won, lost, frozen) or before it has a vehicle.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class DrivingComponent;
class Transform;
}  // namespace sc

namespace sitecrew {

class Trov_GameController;

class PlayAreaKeeper : public sc::Component {
public:
    float wayBackDistance = 18;
    float resetDistance = 40;
    float fallDepth = 15;
    float fadeTime = 0.8f;  // the whole fade, dark and clear again

    // The point of the path (or, for nearestInArea, of the whole area) nearest to `p` on the
    // ground plane, the direction the path runs there, and the distance. Public for tests.
    struct Nearest {
        sc::Vector3 point;
        sc::Vector3 along{0, 0, 1};
        float distance = -1;  // < 0: no path
    };
    Nearest nearestOnPath(sc::Vector3 p) const;
    Nearest nearestInArea(sc::Vector3 p) const;
    int resets() const { return resets_; }
    bool pointingBack() const { return pointingBack_; }

protected:
    void update() override;
    void onDestroy() override;

private:
    std::vector<sc::Vector3> path() const;
    void measureArea();
    void pointBack(const Nearest& n);
    void stopPointingBack();
    void bringBack(sc::DrivingComponent& vehicle);

    sc::Handle<sc::DrivingComponent> lastVehicle_;
    std::vector<sc::Vector3> handOvers_;
    struct Box {
        float x0, z0, x1, z1;
    };
    std::vector<Box> area_;
    bool measured_ = false;
    sc::Handle<sc::SceneObject> marker_;
    sc::Handle<sc::Transform> levelTarget_;  // what the arrow pointed at before it pointed back
    bool pointingBack_ = false;
    bool resetting_ = false;
    int resets_ = 0;
};

}  // namespace sitecrew
