#pragma once
// A receptacle for rocks, counting each off RocksNeedToClear and reporting the task complete
// while the count is 0 or less.
//   solid part  a "Rock" that hits it is retagged "Untagged" (it never counts again);
//   trigger     a "Rock" dropped in plays the drop sound and is held there: a kinematic child
//               of the collector. It keeps its tag.
// At start itemDropSound comes from the scene object "ItemDropSound"; without it a rock dropped
// in is not held or counted (the fault is logged).
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
}  // namespace sc

namespace sitecrew {

class StoneCollector : public sc::Component, public sc::ContactReceiver {
public:
    sc::Handle<sc::AudioSource> itemDropSound;

    void onCollisionEnter(const sc::Collision& collision) override;
    void onTriggerEnter(sc::Collider& other) override;

protected:
    void start() override;
};

}  // namespace sitecrew
