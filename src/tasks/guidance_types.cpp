/*
 * Binds the guidance and cutscene components to string names in the type registry, so that scene
 * data can reach their fields and operations, and some also report live state as JSON. One
 * function does it all: it registers the cutscene singleton's reset, then describes each component
 * in a chain of calls. The strings are the contract with authored scenes: a C++ member can be
 * renamed freely, but its string must stay as the data spells it.
 */
#include "tasks/guidance_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/looks/line_renderer.h"
#include "platform/physics/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/services/class_state.h"
#include "platform/sound/audio_source.h"
#include "tasks/arrow_look_at.h"
#include "tasks/camera_shake.h"
#include "tasks/cut_scene_control.h"
#include "tasks/cutscene_master.h"
#include "tasks/draw_path.h"
#include "tasks/set_target_arrow.h"
#include "tasks/show_navigation_path.h"
#include "tasks/snow_mode_specific_functions.h"
#include "tasks/work_camera.h"

namespace sitecrew {

void registerGuidanceTypes() {
    // The initialiser of a local static runs on the first call only, so the reset is added once
    // however often this function is called. The component registrations below have no such guard.
    static const bool classStateRegistered = [] {
        sc::classState::add("CutsceneMaster.Instance", &CutsceneMaster::ResetClassState);
        return true;
    }();
    (void)classStateRegistered;

    auto& r = sc::TypeRegistry::instance();
    r.component<CutsceneMaster>("CutsceneMaster")
        .field("Crane", &CutsceneMaster::Crane)
        .field("CraneControls", &CutsceneMaster::CraneControls)
        .field("VehicleCamera", &CutsceneMaster::VehicleCamera)
        .field("CutSceneCamera", &CutsceneMaster::CutSceneCamera)
        .field("CutSceneObjParent", &CutsceneMaster::CutSceneObjParent)
        .field("TrainCutScene", &CutsceneMaster::TrainCutScene)
        .field("WorkerCutscene", &CutsceneMaster::WorkerCutscene)
        .field("trainSound", &CutsceneMaster::trainSound)
        .field("GameplayBGM", &CutsceneMaster::GameplayBGM)
        .op("WorkersCutScene", &CutsceneMaster::WorkersCutScene)
        .op("StartTrainScene", &CutsceneMaster::StartTrainScene)
        .op("TaskCompleteCall", &CutsceneMaster::TaskCompleteCall)
        .op("StoptrainSound", &CutsceneMaster::StoptrainSound)
        .state([](const CutsceneMaster& m) {
            // Compares addresses, so of two masters only the one Instance holds reports true, and
            // an empty Instance gives false. The double braces make an object; a single pair would
            // give a two-element array.
            return nlohmann::json{{"isInstance", CutsceneMaster::Instance.get() == &m}};
        });
    // ShowCrane and ShowTruck are the cuts that the two InOut operations run in the dark; an event
    // bound to them directly reveals the objects at once, without a fade.
    r.component<CutSceneControl>("CutSceneControl")
        .field("Crane", &CutSceneControl::Crane)
        .field("Truck", &CutSceneControl::Truck)
        .field("Beam", &CutSceneControl::Beam)
        .op("FirstInOut", &CutSceneControl::FirstInOut)
        .op("SecondInOut", &CutSceneControl::SecondInOut)
        .op("ShowCrane", &CutSceneControl::ShowCrane)
        .op("ShowTruck", &CutSceneControl::ShowTruck)
        .op("Complete", &CutSceneControl::Complete);
    r.component<SnowModeSpecificFunctions>("SnowModeSpecificFunctions")
        .field("filledView", &SnowModeSpecificFunctions::filledView)
        .field("particle", &SnowModeSpecificFunctions::particle)
        .op("PlayTruckBracketOpenAnim", &SnowModeSpecificFunctions::PlayTruckBracketOpenAnim)
        .op("StopVehiclewithDrag", &SnowModeSpecificFunctions::StopVehiclewithDrag)
        .op("SetTransformScale", &SnowModeSpecificFunctions::SetTransformScale)
        .op("AlignExcavatorFordumpSnow", &SnowModeSpecificFunctions::AlignExcavatorFordumpSnow)
        .op("EnableExcavtorControl", &SnowModeSpecificFunctions::EnableExcavtorControl)
        .op("SetFilledSnowExcavator", &SnowModeSpecificFunctions::SetFilledSnowExcavator)
        .op("IsSnowMode", &SnowModeSpecificFunctions::IsSnowMode);

    r.component<WorkCamera>("WorkCamera")
        .field("holdTime", &WorkCamera::holdTime)
        .field("driveSpeed", &WorkCamera::driveSpeed)
        .field("lookAhead", &WorkCamera::lookAhead)
        .state([](const WorkCamera& w) {
            return nlohmann::json{{"working", w.working()}};
        });

    // lookPos and rotation are results: update() overwrites them before using them. An arrow at
    // the origin with its target at (3, 5, 4) stores lookPos (3, 0, 4).
    r.component<ArrowLookAt>("ArrowLookAt")
        .field("target", &ArrowLookAt::target)
        .field("lookPos", &ArrowLookAt::lookPos)
        .field("rotation", &ArrowLookAt::rotation)
        // Scenes pass objects: the target is the object's transform (none clears it).
        .op("SetTarget", sc::EventArg::Kind::Object,
            [](ArrowLookAt& arrow, const sc::EventArg& arg) {
                // The raw pointer serves this call only; the arrow keeps a handle and resolves it
                // again every frame. An empty handle makes update() return early.
                sc::SceneObject* o = arg.asObject().get();
                arrow.SetTarget(o ? o->transform().handle() : sc::Handle<sc::Transform>());
            });
    r.component<SetTargetArrow>("SetTargetArrow")
        .field("ArrowObj", &SetTargetArrow::ArrowObj)
        .field("ToLookObj", &SetTargetArrow::ToLookObj);
    r.component<ShowNavigationPath>("ShowNavigationPath")
        .field("Player", &ShowNavigationPath::Player)
        .field("target", &ShowNavigationPath::target)
        .field("path", &ShowNavigationPath::path)
        .field("lineRenderer", &ShowNavigationPath::lineRenderer)
        .field("layer", &ShowNavigationPath::layer)
        .field("elapsed", &ShowNavigationPath::elapsed);
    // lr is looked up on the object itself at start, so path is the part a scene has to author.
    r.component<DrawPath>("DrawPath").field("path", &DrawPath::path).field("lr", &DrawPath::lr);
    // start() replaces myTransform and initPos, so authored values for these two do not survive
    // it.
    r.component<CameraShake>("CameraShake")
        .field("myTransform", &CameraShake::myTransform)
        .field("initPos", &CameraShake::initPos)
        .field("bigRadius", &CameraShake::bigRadius)
        .field("bigSpeed", &CameraShake::bigSpeed)
        .field("smallRadius", &CameraShake::smallRadius)
        .field("smallSpeed", &CameraShake::smallSpeed)
        .state([](const CameraShake& s) {
            // Before start() there are no sources and each entry is null. Afterwards seed is the
            // walk's current point, not its first: at speed 0.5, two seconds add 1 to both
            // coordinates.
            auto source = [](const std::unique_ptr<Noise>& n) {
                return n ? nlohmann::json{{"seed", {n->seed.x, n->seed.y}}, {"speed", n->speed}}
                         : nlohmann::json();
            };
            return nlohmann::json{{"noiseBigX", source(s.noiseBigX)},
                                  {"noiseBigY", source(s.noiseBigY)},
                                  {"noiseSmallX", source(s.noiseSmallX)},
                                  {"noiseSmallY", source(s.noiseSmallY)}};
        });
}

}  // namespace sitecrew
