/*
 * Plays a one-shot clip for each rock that enters the trigger; the source is resolved on every
 * hit, so an unset one is logged each time.
 */
#include "materials/cleaner_collision.h"

#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

void CleanerCollision::onTriggerEnter(sc::Collider& other) {
    if (!other.object().compareTag("Rock")) return;
    if (sc::AudioSource* source = soundSource.get())
        source->playOneShot(soundClip);
    else
        LogSetupFault(*this, "soundSource is not set on '" + object().path() + "'");
}

}  // namespace sitecrew
