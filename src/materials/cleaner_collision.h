#pragma once
// A cleaner blade: a "Rock" it touches plays soundClip once on soundSource, over anything
// already playing. Nothing is counted.
#include <string>

#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
}  // namespace sc

namespace sitecrew {

class CleanerCollision : public sc::Component, public sc::ContactReceiver {
public:
    sc::Handle<sc::AudioSource> soundSource;
    std::string soundClip;  // a clip name

    void onTriggerEnter(sc::Collider& other) override;
};

}  // namespace sitecrew
