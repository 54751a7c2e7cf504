#pragma once
// The audio source of a scene object found by name when a component starts ("StonePickSound",
// "ItemDropSound"). Absent (with a set-up fault logged for `seeker`) when there is no such
// active object or it has no AudioSource.
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Component;
}  // namespace sc

namespace sitecrew {

sc::Handle<sc::AudioSource> FindSoundObject(const sc::Component& seeker, const char* name);

}  // namespace sitecrew
