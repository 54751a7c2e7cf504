#pragma once
// Scene-data registration of the sound module: AudioSource (fields clip, loop, volume, mute,
// playOnAwake, pitch; ops Play, Stop, Pause, UnPause, PlayOneShot(string); state playing, clip,
// volume, time).
namespace sc {

void registerSoundTypes();

}  // namespace sc
