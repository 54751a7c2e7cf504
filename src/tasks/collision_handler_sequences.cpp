// The task handler's timed sequences. Each one holds the handler by a weak handle and checks it
// after every wait: a sequence may be started on another object than the handler's.
#include "core/game_manager.h"
#include "level/game_play.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/collision_handler.h"
#include "tasks/level_arrow.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew {

namespace {

// Looks the HUD up anew on each call, so no HUD pointer is held across a wait. Without a HUD it
// returns an empty handle, which show() then reports as missing.
sc::Handle<sc::SceneObject> hudObject(sc::Handle<sc::SceneObject> GamePlay::*field) {
    GamePlay* hud = GamePlay::Instance();
    return hud ? hud->*field : sc::Handle<sc::SceneObject>{};
}

// Returns false when the HUD or the source is missing; the caller does the reporting because this
// function has no handler to name.
bool playHudSound(sc::Handle<sc::AudioSource> GamePlay::*field) {
    GamePlay* hud = GamePlay::Instance();
    sc::AudioSource* sound = hud ? (hud->*field).get() : nullptr;
    if (sound) sound->play();
    return sound != nullptr;
}

// Null means either no vehicle or no body. StopVehicle rules out the first before calling, so
// there it can report the body.
sc::RigidBody* bodyOf(const sc::Handle<sc::DrivingComponent>& vehicle) {
    sc::DrivingComponent* v = vehicle.get();
    return v ? v->getComponent<sc::RigidBody>() : nullptr;
}

bool levelIn(int level, std::initializer_list<int> levels) {
    for (int l : levels)
        if (l == level) return true;
    return false;
}

}  // namespace

// Remembers the drag found at the start and writes it back after the wait: a body at 0.5, stopped
// with dragVal 1 for 4 s, has drag 1 for those 4 s and then 0.5 again.
sc::Sequence CollisionHandler::StopVehicle(sc::Handle<sc::DrivingComponent> Vehicle, float time,
                                           float dragVal) {
    if (!Vehicle) {
        reportMissing("the driving component", "StopVehicle");
        co_return;
    }
    // Control goes off before the body is looked up, so a vehicle without a rigid body still loses
    // control and only the drag part is skipped.
    Vehicle->setCanControl(false);
    sc::RigidBody* body = bodyOf(Vehicle);
    if (!body) {
        reportMissing("the rigid body", "StopVehicle drag");
        co_return;
    }
    const float oldDrag = body->drag;
    body->drag = dragVal;
    // Only this handle is used after the wait, so the handler itself needs no check there, and a
    // body destroyed meanwhile is simply not restored.
    sc::Handle<sc::RigidBody> bodyHandle = body->handle<sc::RigidBody>();
    co_await sc::WaitSeconds{time};
    if (sc::RigidBody* b = bodyHandle.get()) b->drag = oldDrag;
}

sc::Sequence CollisionHandler::MakeVehicleNormal(sc::Handle<sc::DrivingComponent> Vehicle,
                                                 float time, float dragVal) {
    (void)dragVal;  // the restored drag is always 1
    auto self = handle<CollisionHandler>();
    co_await sc::WaitSeconds{time};
    CollisionHandler* h = self.get();
    if (!h) co_return;
    // Resolved only after the wait, so a vehicle that vanished in the meantime is reported here.
    sc::DrivingComponent* vehicle = Vehicle.get();
    if (!vehicle) {
        h->reportMissing("the driving component", "MakeVehicleNormal");
        co_return;
    }
    vehicle->setCanControl(true);
    if (sc::RigidBody* body = vehicle->getComponent<sc::RigidBody>()) {
        // A StopVehicle still waiting writes its remembered drag over this one. Started together
        // from drag 0.5, a 4 s stop and a 2 s return give drag 1 at 2 s and 0.5 at 4 s.
        body->drag = 1;
        body->isKinematic = false;
    } else {
        h->reportMissing("the rigid body", "MakeVehicleNormal drag");
    }
}

sc::Sequence CollisionHandler::DumpTruckBackContainer() {
    auto self = handle<CollisionHandler>();
    rotate(BackContainer, {-10, 0, 0}, 3, "BackContainer");
    // Equals the duration of the tween above, so the door starts only once the body is tipped;
    // change both together. The waits run even if a part is missing, so the material shows after 3
    // + 1 = 4 s either way.
    co_await sc::WaitSeconds{3};
    if (!self) co_return;
    self->rotate(self->BackContainerDoor, {-150, 0, 0}, 1, "BackContainerDoor");
    co_await sc::WaitSeconds{1};
    CollisionHandler* h = self.get();
    if (!h) co_return;
    h->show(h->Particles, true, "Particles");
    // The dumped material's own trigger must not fire once it is shown.
    h->setBoxCollider(h->Particles.get(), false, "Particles", "the tipping end");
}

sc::Sequence CollisionHandler::FillingCementTruck() {
    auto self = handle<CollisionHandler>();
    engine().log().info("Filling ...");
    show(hudObject(&GamePlay::fallingCement), true, "the GamePlay fallingCement");
    co_await sc::WaitSeconds{10};
    CollisionHandler* h = self.get();
    if (!h) co_return;
    // This sequence gives control back but does not take it; during the filling the vehicle keeps
    // whatever control state its caller left.
    if (auto* vehicle = h->ownVehicle("the cement filling end")) vehicle->setCanControl(true);
    h->show(hudObject(&GamePlay::fallingCement), false, "the GamePlay fallingCement");
    GameManager::Instance().TaskComplete();
}

sc::Sequence CollisionHandler::EnableAnimationCraneWithDelay(
    sc::Handle<sc::SceneObject> vehicleRef, sc::Handle<sc::Transform> collisionObject) {
    (void)vehicleRef;
    (void)collisionObject;
    auto self = handle<CollisionHandler>();
    show(hudObject(&GamePlay::fader), true, "the GamePlay fader");
    co_await sc::WaitSeconds{1};
    if (!self) co_return;
    if (!playHudSound(&GamePlay::screenFade))
        self->reportMissing("the GamePlay screenFade", "the fade sound");
    GameManager::Instance().TaskComplete();
    co_await sc::WaitSeconds{0.5f};
    CollisionHandler* h = self.get();
    if (!h) co_return;
    h->show(h->AnimationCrane, true, "AnimationCrane");
    h->show(hudObject(&GamePlay::fader), false, "the GamePlay fader");
    // Must stay last: deactivating the object ends the sequences running on it, so the crane has
    // to be shown and the fader hidden before this.
    h->object().setActive(false);  // the animated crane takes over from the driven one
}

// The fader shows at 0 s, the level's action and the task report come at 1 s, and the fader is
// hidden at 2 s.
sc::Sequence CollisionHandler::EnableVehicleWithDelay(sc::Handle<sc::SceneObject> vehicleRef,
                                                      sc::Handle<sc::Transform> collisionObject) {
    auto self = handle<CollisionHandler>();
    show(hudObject(&GamePlay::fader), true, "the GamePlay fader");
    co_await sc::WaitSeconds{1};
    CollisionHandler* h = self.get();
    if (!h) co_return;
    if (!playHudSound(&GamePlay::screenFade))
        h->reportMissing("the GamePlay screenFade", "the fade sound");

    // The level number alone decides (the mode is not consulted).
    const int level = GameManager::Instance().CurrentLevel;
    // Both lambdas use the raw pointer h, which is valid only because they are called before the
    // next wait. The ramp is closed through the other vehicle's handler, so its own BackSlope
    // moves, not this one's.
    auto closeRamp = [&] {
        sc::SceneObject* v = vehicleRef.get();
        CollisionHandler* other = v ? v->getComponent<CollisionHandler>() : nullptr;
        if (other)
            other->CloseTrailerBack();
        else
            h->reportMissing("the task handler of the vehicle to enable", "CloseTrailerBack");
    };
    auto handOver = [&] {
        if (sc::SceneObject* v = vehicleRef.get())
            handOverVehicle(*v);
        else
            h->reportMissing("the vehicle to enable", "the hand-over");
        // Runs even when the vehicle to enable is missing: the arrow is shown and this handler
        // disabled in either case.
        showLevelArrow(h->engine().log());
        h->setEnabled(false);
    };
    // Level 11 closes the ramp and hands over, 13 only hands over, 22 only closes the ramp, 36
    // places the vehicle. A level in no list, such as 5, gets just the fade and the task report.
    if (levelIn(level, {1, 11})) {
        closeRamp();
        handOver();
    } else if (levelIn(level, {3, 13})) {
        handOver();
    } else if (level == 22) {
        closeRamp();
    } else if (levelIn(level, {36, 37, 40, 43, 44})) {
        sc::SceneObject* v = vehicleRef.get();
        sc::Transform* place = collisionObject.get();
        // When both are missing, only the vehicle is reported.
        if (!v || !place) {
            h->reportMissing(v ? "the place to put the vehicle" : "the vehicle to place",
                             "placing it");
        } else {
            sc::RigidBody* body = h->ownBody("placing the vehicle");
            if (body) body->isKinematic = true;
            v->transform().setPositionAndRotation(place->position(), place->rotation());
            if (body) body->isKinematic = false;
        }
    }

    // Reached on each branch, also after a missing vehicle or place was reported, so the level
    // still advances.
    GameManager::Instance().TaskComplete();
    co_await sc::WaitSeconds{1};
    if (!self) co_return;
    self->show(hudObject(&GamePlay::fader), false, "the GamePlay fader");
}

}  // namespace sitecrew
