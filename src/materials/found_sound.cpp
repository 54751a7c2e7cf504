/*
 * Resolves a named scene object to a handle on its audio source. A missing object and a missing
 * AudioSource end in the same logged fault and an empty handle, so callers must test the handle
 * before playing.
 */
#include "materials/found_sound.h"

#include <string>

#include "materials/setup_fault.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

sc::Handle<sc::AudioSource> FindSoundObject(const sc::Component& seeker, const char* name) {
    sc::SceneObject* holder = seeker.engine().find(name);
    sc::AudioSource* source = holder ? holder->getComponent<sc::AudioSource>() : nullptr;
    if (!source) {
        LogSetupFault(seeker, std::string("no scene object '") + name + "' with an AudioSource");
        return {};
    }
    return source->handle<sc::AudioSource>();
}

}  // namespace sitecrew
