#include "machines/fork_lift_collider.h"

#include <string>

#include "core/game_manager.h"
#include "materials/found_sound.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

void ForkLiftCollider::start() {
    CranePick = FindSoundObject(*this, kPickSoundObject);
}

void ForkLiftCollider::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& load = other.object();
    const bool bricks = load.compareTag("Bricks");
    if (!bricks && !load.compareTag("Pillar")) return;

    if (sc::AudioSource* s = CranePick.get()) s->play();
    load.transform().setParent(&transform());
    if (bricks) {
        // Centred on the fork's mark, at the height it was picked up.
        if (sc::Transform* mark = transform().child(0)) {
            const sc::Vector3 at = mark->position();
            load.transform().setPosition({at.x, load.transform().position().y, at.z});
        } else {
            engine().log().error("ForkLiftCollider on " + object().path() +
                                 ": the fork has no child to centre the load on");
        }
    }
    if (sc::BoxCollider* box = load.getComponent<sc::BoxCollider>())
        box->isTrigger = true;
    else
        engine().log().error("ForkLiftCollider: the load " + load.path() + " has no box collider");
    // One load at a time: the placement trigger switches the fork on again.
    if (sc::BoxCollider* own = getComponent<sc::BoxCollider>()) own->setEnabled(false);
    if (bricks) {
        // The crane may be parked out of this level (inactive): it still gets the flag.
        sc::SceneObject* crane = engine().find(kCraneObject, true);
        if (sc::DrivingComponent* car =
                crane ? crane->getComponent<sc::DrivingComponent>() : nullptr)
            car->canControl = true;
        else
            engine().log().error(std::string("ForkLiftCollider: no object \"") + kCraneObject +
                                 "\" with a driving component");
    }
    GameManager::Instance().TaskComplete();
}

}  // namespace sitecrew
