#include "materials/bucket_detect.h"

#include "materials/found_sound.h"
#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

void BucketDetect::start() {
    RockSound = FindSoundObject(*this, "StonePickSound");
}

void BucketDetect::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& rock = other.object();
    if (!rock.compareTag("Rock")) return;
    // A rock can lie in the bucket's reach when the excavator appears, before this has started.
    if (!RockSound) RockSound = FindSoundObject(*this, "StonePickSound");
    sc::AudioSource* sound = RockSound.get();
    if (!sound) {
        LogSetupFault(*this, "no StonePickSound, rock '" + rock.path() + "' is not taken in");
        return;
    }
    sound->play();
    sc::Transform* was = rock.transform().parent();
    oldParent = was ? was->object().handle() : sc::Handle<sc::SceneObject>();
    rock.transform().setParent(&transform());
}

void BucketDetect::onTriggerExit(sc::Collider& other) {
    sc::SceneObject& rock = other.object();
    // Without its sound the bucket took nothing in: a rock passing through stays where it was.
    if (!rock.compareTag("Rock") || !RockSound) return;
    // Null for a rock that had no parent; the rock then becomes a top-level object again.
    sc::SceneObject* back = oldParent.get();
    rock.transform().setParent(back ? &back->transform() : nullptr);
}

}  // namespace sitecrew
