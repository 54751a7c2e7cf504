/*
 * Turns held keys into motion once a frame: turning goes straight to the transform, walking goes
 * to the rigid body as a velocity. Turning comes first, so the velocity follows the new heading.
 * If the body or the animator is missing, the whole frame is skipped, turning included.
 */
#include "materials/stick_man_controller.h"

#include <string>

#include "platform/input/input.h"
#include "platform/looks/animator.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/log.h"

namespace sitecrew {

void StickManController::update() {
    sc::RigidBody* body = Physic.get();
    sc::Animator* animator = Animation.get();
    if (!body || !animator) {
        if (!reported_)
            engine().log().error("StickManController on '" + object().path() + "' has no " +
                                 (body ? "animator" : "rigid body"));
        reported_ = true;
        return;
    }
    const sc::Input& input = engine().input();
    const float dt = engine().time().deltaTime();

    // Left wins when both keys are held. At 360 degrees per second a 0.02 s frame turns 7.2
    // degrees.
    if (input.key(Left))
        transform().rotate({0, -TurnSpeed * dt, 0});
    else if (input.key(Right))
        transform().rotate({0, TurnSpeed * dt, 0});

    const float speed = input.key(Slow) ? MoveSpeed / 3 : MoveSpeed;
    float signedSpeed = 0;
    if (input.key(Forward))
        signedSpeed = speed;
    else if (input.key(Backward))
        signedSpeed = -speed;
    const sc::Vector3 forward = transform().forward();
    const sc::Vector3 v = body->velocity();
    // With no walk key held, x and z become 0 and the figure stops; keeping y lets a fall
    // continue.
    body->setVelocity({forward.x * signedSpeed, v.y, forward.z * signedSpeed});
    animator->setFloat("Speed", signedSpeed);
}

}  // namespace sitecrew
