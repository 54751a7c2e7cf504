#pragma once
// Poured sand: the first particle hit grows what it lands on and then disarms the component
// until DetectCollisionWait re-arms it. A "Sand" heap grows by ScaleValue on every axis, a
// "LoadSand" truck load grows in height only and completes a task (the bar then shows the
// objectives left). Any accepted hit, tagged or not, raises onCollision.
#include "platform/data/event_list.h"
#include "platform/math/vector.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"

namespace sc {
class SceneObject;
class Transform;
}  // namespace sc

namespace sitecrew {

class SandCollision : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kGrowSeconds = 3;
    static constexpr float kRearmSeconds = 3;

    float ScaleValue = 0.25f;
    bool detectCollision = false;  // true: hits are ignored
    sc::EventList onCollision;

    // The local scale plus ScaleValue on all axes.
    sc::Vector3 ScaleCalculation(const sc::Transform& sandObject) const;
    // The local scale plus ScaleValue on Y only.
    sc::Vector3 ScaleCalculationForLoading(const sc::Transform& sandObject) const;
    // Re-arms at once, and disarms again kRearmSeconds of game time later.
    void DetectCollisionWait();

    void onParticleCollision(sc::SceneObject& other) override;
};

}  // namespace sitecrew
