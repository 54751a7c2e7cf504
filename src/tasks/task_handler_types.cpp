/*
 * Binds the vehicle task components, the level manager and the screen fader to the names scene
 * data uses for them. Each register function describes its components on the shared type registry
 * as chains of named fields (data a scene can fill in) and named ops (methods a scene event can
 * call). Where an event's argument does not fit the method directly, a small lambda converts it.
 * registerTaskHandlerTypes runs all three functions on every call, but adds the reset of the
 * fader's static instance just once per process.
 */
#include "tasks/task_handler_types.h"

#include <nlohmann/json.hpp>

#include "machines/object_rotator.h"
#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"
#include "platform/ui/image.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"
#include "tasks/collision_handler_function_caller.h"
#include "tasks/level_manager.h"
#include "tasks/screen_fader.h"
#include "tasks/vehicle_activator.h"

namespace sitecrew {

namespace {

// The quoted strings are the contract with scene data and the member pointers are the C++ side. A
// member can be renamed freely as long as its string stays, while changing a string cuts off the
// scenes that use it.
void registerCollisionHandler(sc::TypeRegistry& r) {
    using H = CollisionHandler;
    // The cast on StopVehicle names the void(float) signature, so that exact overload is bound.
    // EnableVehicleWithDelay needs a lambda because it takes a second argument and returns a
    // sequence that must be started.
    r.component<CollisionHandler>("CollisionHandler")
        .field("TargetArrow", &H::TargetArrow)
        .field("FrontCleaner", &H::FrontCleaner)
        .field("Painter", &H::Painter)
        .field("Painter_Collider", &H::Painter_Collider)
        .field("Painter_Collider_small", &H::Painter_Collider_small)
        .field("BridgeSlabs", &H::BridgeSlabs)
        .field("BridgePillars", &H::BridgePillars)
        .field("HousePillars", &H::HousePillars)
        .field("Bricks", &H::Bricks)
        .field("Cleaner", &H::Cleaner)
        .field("BackSlope", &H::BackSlope)
        .field("TrailerSide1", &H::TrailerSide1)
        .field("StoneObject", &H::StoneObject)
        .field("SandObject", &H::SandObject)
        .field("BackContainer", &H::BackContainer)
        .field("BackContainerDoor", &H::BackContainerDoor)
        .field("Particles", &H::Particles)
        .field("Front_Roller_Colider", &H::Front_Roller_Colider)
        .field("Back_Roller_Colider", &H::Back_Roller_Colider)
        .field("WaterTank", &H::WaterTank)
        .field("waterObject", &H::waterObject)
        .field("CementTank", &H::CementTank)
        .field("CementObject", &H::CementObject)
        .field("rotatorObject", &H::rotatorObject)
        .field("charcoal", &H::charcoal)
        .field("AnimationCrane", &H::AnimationCrane)
        .op("FrontCleanerMoveUp", &H::FrontCleanerMoveUp)
        .op("OpenSide", &H::OpenSide)
        .op("OpenTrailerBack", &H::OpenTrailerBack)
        .op("CloseTrailerBack", &H::CloseTrailerBack)
        .op("OpenBackContainer", &H::OpenBackContainer)
        .op("StopVehicle", static_cast<void (H::*)(float)>(&H::StopVehicle))
        .op("StopVehicleWithDrag", &H::StopVehicleWithDrag)
        .op("MakeVehicleNormalAgainwithdelay", &H::MakeVehicleNormalAgainwithdelay)
        .op("ChangeThisVehicleMass", &H::ChangeThisVehicleMass)
        .op("ChangeThisVehicleKinematicRigidBody", &H::ChangeThisVehicleKinematicRigidBody)
        .op("EnableDisableTargetArrow", &H::EnableDisableTargetArrow)
        .op("SetTargetArrow", &H::SetTargetArrow)
        .op("ActivateVehicle", &H::ActivateVehicle)
        .op("CompleteWithDelay", &H::CompleteWithDelay)
        // A level's trigger starts the fade-covered hand-over to the vehicle it names; the
        // sequence runs on this handler (the vehicle placed by level number has no place here).
        .op("EnableVehicleWithDelay", sc::EventArg::Kind::Object,
            [](H& h, const sc::EventArg& arg) {
                // The call only produces the sequence; startSequence is what hands it to this
                // handler to run. The empty second argument stands for the vehicle placed by level
                // number.
                h.startSequence(h.EnableVehicleWithDelay(arg.asObject(), {}));
            });
}

void registerFunctionCaller(sc::TypeRegistry& r) {
    using C = CollisionHandlerFunctionCaller;
    // Several ops share their names with CollisionHandler's. They are bound to this class's own
    // methods, so an event reaches one or the other by the component it targets.
    r.component<CollisionHandlerFunctionCaller>("CollisionHandlerFunctionCaller")
        .field("tagToCompare", &C::tagToCompare)
        .field("triggeredObj", &C::triggeredObj)
        .field("ch", &C::ch)
        .op("StopVehicle", &C::StopVehicle)
        .op("StopVehicleWithDrag", &C::StopVehicleWithDrag)
        .op("ChangeThisVehicleMass", &C::ChangeThisVehicleMass)
        .op("ChangeThisVehicleKinematicRigidBody", &C::ChangeThisVehicleKinematicRigidBody)
        .op("OpenBackContainer", &C::OpenBackContainer)
        .op("EnableDisableTargetArrow", &C::EnableDisableTargetArrow)
        .op("StartFillingCementTruck", &C::StartFillingCementTruck)
        .op("MakeCementObjectActive", &C::MakeCementObjectActive)
        .op("MakeVehicleRigidBodyNormalAgain", &C::MakeVehicleRigidBodyNormalAgain)
        // Scene events pass objects; the arrow wants the object's transform.
        .op("SetTargetArrow", sc::EventArg::Kind::Object,
            [](C& c, const sc::EventArg& arg) {
                // An empty object handle gives null here. The transform is then not read, and
                // SetTargetArrow is still called, with an empty transform handle.
                sc::SceneObject* target = arg.asObject().get();
                c.SetTargetArrow(target ? target->transform().handle()
                                        : sc::Handle<sc::Transform>{});
            })
        .op("MakeProgressBarActive", &C::MakeProgressBarActive)
        .op("CacheCollisionHandler", &C::CacheCollisionHandler);
}

void registerActivation(sc::TypeRegistry& r) {
    using A = VehicleActivator;
    r.component<VehicleActivator>("VehicleActivator")
        .field("VehicleObj", &A::VehicleObj)
        .field("SpawnPointOfVehicle", &A::SpawnPointOfVehicle)
        .field("UseFader", &A::UseFader)
        .op("MakeVehicleActivate", &A::MakeVehicleActivate)
        .op("RepositionVehicle", &A::RepositionVehicle);

    using M = LevelManager;
    // Only ops are registered, so scene data can call the level manager but sets no field on it
    // through this entry.
    r.component<LevelManager>("LevelManager")
        .op("StopVehicle", &M::StopVehicle)
        .op("ChangeThisVehicleMass", &M::ChangeThisVehicleMass)
        .op("ChangeThisVehicleKinematicRigidBody", &M::ChangeThisVehicleKinematicRigidBody)
        .op("ActivateVehicle", &M::ActivateVehicle)
        .op("CloseTrailerBack", &M::CloseTrailerBack);

    // The image is found on the fader's own object when it wakes; the dump shows the fade level.
    r.component<ScreenFader>("ScreenFader")
        .field("_image", &ScreenFader::_image)
        .state([](const ScreenFader& f) {
            // The overlay and alpha keys appear only while the image handle resolves. A fader
            // whose image has not been found yet dumps just the instance key, so readers must not
            // count on the other two.
            nlohmann::json s = nlohmann::json::object();
            if (const sc::Image* image = f._image.get()) {
                s["overlay"] = image->enabled();
                s["alpha"] = image->color.a;
            }
            // Compares addresses: with two faders alive, at most one reports true, the one the
            // static handle points to.
            s["instance"] = ScreenFader::Instance.get() == &f;
            return s;
        });
}

}  // namespace

// Safe to repeat: the component registrations run again on each call, while the function-local
// static keeps the reset from being added twice.
void registerTaskHandlerTypes() {
    // Registrations run at every App's creation; the reset is added once.
    static const bool stateAdded = [] {
        // Instance is static and outlives any single App, so it is cleared through the class state
        // list; otherwise a later App could start with the handle left by an earlier one.
        sc::classState::add("ScreenFader.Instance", [] { ScreenFader::Instance.reset(); });
        return true;
    }();
    (void)stateAdded;

    // The three functions register different component names, so their order among themselves does
    // not matter.
    auto& r = sc::TypeRegistry::instance();
    registerCollisionHandler(r);
    registerFunctionCaller(r);
    registerActivation(r);
}

}  // namespace sitecrew
