#pragma once
// What the machines' operated joints share: a joint eases toward the end stop its control
// points at (a fraction of the remaining way each frame, so it never passes the stop and stays
// put when the control is let go), and each joint direction keeps one sound running while it
// moves.
#include "platform/math/vector.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class SceneObject;
class Transform;
}  // namespace sc

namespace sitecrew::joints {

// Only the sign of a control's axis counts: -1, 0 or 1.
int direction(float axisValue);

// The share of the remaining way a joint covers this frame: frame time x rate, at most 1.
float approach(float frameTime, float rate);

// The transform of a joint's object; null when the handle reaches nothing.
sc::Transform* transformOf(const sc::Handle<sc::SceneObject>& joint);

// How a turning joint interpolates its rotation.
enum class Turn { Spherical, Linear };

// The joint's local rotation moves `share` of the way toward the Euler end orientation.
void turnToward(sc::Transform& joint, sc::Vector3 endEuler, float share, Turn how);
// The part's local position moves `share` of the way toward the end position.
void slideToward(sc::Transform& part, sc::Vector3 endPosition, float share);

// A sound switch: nothing without a source; on starts it unless it plays, off stops it if it
// plays (never a restart, never a second play).
void switchSound(const sc::Handle<sc::AudioSource>& source, bool on);
// The pair of a joint that moves two ways: negative input plays `down`, positive plays `up`,
// zero silences both.
void switchSoundPair(const sc::Handle<sc::AudioSource>& up, const sc::Handle<sc::AudioSource>& down,
                     int direction);

// The smoothed vehicle speed the body guards read: `current` toward `reading` by frame time x 5.
float smoothSpeed(float current, float reading, float frameTime);

// While the smoothed speed is this or more the body ignores its control and swings to rest.
inline constexpr float kBodyGuardSpeed = 10;

}  // namespace sitecrew::joints
