#include "tasks/work_camera.h"

#include "machines/crane_controller.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/player_vehicles.h"

namespace sitecrew {

namespace {

constexpr const char* kMachineAxes[] = {
    "Arm", "Base", "Bucket", "Body", "CraneArm", "CraneBase", "CraneBody", "CraneLift", "ForkLift"};

// The tool the vehicle works with, or null.
const sc::SceneObject* toolOf(const sc::SceneObject& vehicle) {
    if (const auto* e = vehicle.getComponent<Excavator_Controller>()) return e->Bucket.get();
    if (const auto* c = vehicle.getComponent<Crane_Controller>()) return c->Crane_Lift.get();
    if (const auto* f = vehicle.getComponent<ForkLift_Controller>()) return f->Fork_Lift.get();
    return nullptr;
}

}  // namespace

bool WorkCamera::machinePressed() const {
    const sc::Input& in = engine().input();
    for (const char* a : kMachineAxes)
        if (in.axis(a) != 0) return true;
    // The drill runs on key D (and Return); D also steers, which counts as driving.
    return in.key("D");
}

void WorkCamera::lateUpdate() {
    auto* camera = getComponent<sc::FollowCamera>();
    if (!camera) return;
    sc::DrivingComponent* vehicle = engine().module<sc::PlayerVehicles>().player().get();
    if (!vehicle) {
        working_ = false;
        camera->setWorkView(false, {});
        return;
    }
    const sc::Input& in = engine().input();
    // Steering alone moves nothing (and D, the drill key, also steers): only the pedal or speed
    // counts as driving.
    const bool driving = in.axis("Vertical") != 0 || vehicle->speed() > driveSpeed;
    if (machinePressed()) {
        working_ = true;
        sinceLastPress_ = 0;
    } else {
        sinceLastPress_ += engine().time().deltaTime();
    }
    if (driving || sinceLastPress_ > holdTime) working_ = false;
    // A machine fixed to its spot (a kinematic body: the level hid its driving controls) is
    // only ever worked, so it keeps the work view.
    if (const auto* body = vehicle->getComponent<sc::RigidBody>(); body && body->isKinematic)
        working_ = true;

    const sc::Transform& body = vehicle->transform();
    sc::Vector3 focus = body.position() + body.forward() * lookAhead;
    if (const sc::SceneObject* tool = toolOf(vehicle->object()))
        focus = (tool->transform().position() + body.position()) * 0.5f;
    camera->setWorkView(working_, focus);
}

}  // namespace sitecrew
