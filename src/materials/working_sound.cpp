/*
 * Both functions ask isPlaying() before acting, so repeated calls neither restart a running sound
 * nor stop a silent one, and an unset source is logged and left at that.
 */
#include "materials/working_sound.h"

#include "materials/setup_fault.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

void StartWorkingSound(const sc::Component& machine, sc::AudioSource* sound) {
    if (!sound) {
        LogSetupFault(machine, "rollerSound is not set");
        return;
    }
    if (!sound->isPlaying()) sound->play();
}

void StopWorkingSound(const sc::Component& machine, sc::AudioSource* sound) {
    if (!sound) {
        LogSetupFault(machine, "rollerSound is not set");
        return;
    }
    if (sound->isPlaying()) sound->stop();
}

}  // namespace sitecrew
