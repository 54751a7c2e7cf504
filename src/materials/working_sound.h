#pragma once
// The working sound of a machine inside a "SandContainer": started on entering unless it is
// already playing, stopped on leaving. A machine without its sound set logs a set-up fault.
namespace sc {
class AudioSource;
class Collider;
class Component;
}  // namespace sc

namespace sitecrew {

void StartWorkingSound(const sc::Component& machine, sc::AudioSource* sound);
void StopWorkingSound(const sc::Component& machine, sc::AudioSource* sound);

}  // namespace sitecrew
