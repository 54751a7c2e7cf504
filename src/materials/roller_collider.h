#pragma once
// The road roller's trigger. A "SandPatch" rolled over loses its collider, dissolves away and is
// counted off NoOfSandPatches; inside a "SandContainer" the roller's working sound plays (not
// restarted while playing) and it stops on leaving. The trigger keeps a fixed world orientation
// whatever the roller does, and in Railway-track levels its capsule is 2 high.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
}  // namespace sc

namespace sitecrew {

class RollerCollider : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kRailwayCapsuleHeight = 2;

    sc::Handle<sc::AudioSource> rollerSound;

    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
