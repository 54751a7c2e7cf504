/*
 * Holds the stateless arithmetic and sound switching behind the operated joints. A caller takes a
 * direction from its axis, a share from approach(), and passes that share to a turn or slide,
 * which moves from the present pose toward the end. Since the share applies to what remains, steps
 * shrink near the end.
 */
#include "machines/joint_easing.h"

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/sound/audio_source.h"

namespace sitecrew::joints {

int direction(float axisValue) {
    return axisValue < 0 ? -1 : (axisValue > 0 ? 1 : 0);
}

// With rate 30, a 0.02 s frame gives 0.6, while a 0.1 s frame gives 3, cut to 1: the joint lands
// on its end.
float approach(float frameTime, float rate) {
    return sc::mathf::clamp01(frameTime * rate);
}

sc::Transform* transformOf(const sc::Handle<sc::SceneObject>& joint) {
    sc::SceneObject* o = joint.get();
    return o ? &o->transform() : nullptr;
}

void turnToward(sc::Transform& joint, sc::Vector3 endEuler, float share, Turn how) {
    const sc::Quaternion end = sc::Quaternion::euler(endEuler);
    const sc::Quaternion now = joint.localRotation();
    joint.setLocalRotation(how == Turn::Spherical ? sc::Quaternion::slerp(now, end, share)
                                                  : sc::Quaternion::lerp(now, end, share));
}

void slideToward(sc::Transform& part, sc::Vector3 endPosition, float share) {
    const sc::Vector3 now = part.localPosition();
    // The share is clamped again for callers that did not get it from approach().
    part.setLocalPosition(now + (endPosition - now) * sc::mathf::clamp01(share));
}

void switchSound(const sc::Handle<sc::AudioSource>& source, bool on) {
    sc::AudioSource* s = source.get();
    if (!s) return;
    // Testing isPlaying() lets callers repeat the same state every frame without restarting the
    // sound.
    if (on && !s->isPlaying()) s->play();
    if (!on && s->isPlaying()) s->stop();
}

void switchSoundPair(const sc::Handle<sc::AudioSource>& up, const sc::Handle<sc::AudioSource>& down,
                     int direction) {
    switchSound(up, direction > 0);
    switchSound(down, direction < 0);
}

float smoothSpeed(float current, float reading, float frameTime) {
    return sc::mathf::lerp(current, reading, frameTime * 5);
}

}  // namespace sitecrew::joints
