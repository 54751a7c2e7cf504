/*
 * Fills the shared type registry with the material components, binding text names to member
 * pointers and methods. Each type is one chained statement that adds its fields first and then any
 * operations and state reader. The names are strings independent of the C++ identifiers, so
 * renaming a member leaves its registered name alone, while changing a string breaks whatever
 * refers to the old one.
 */
#include "materials/material_types.h"

#include <nlohmann/json.hpp>

#include "machines/object_rotator.h"
#include "materials/brick_collider.h"
#include "materials/bucket_detect.h"
#include "materials/cement_truck_collider.h"
#include "materials/charcoal_truck_collider.h"
#include "materials/cleaner_collision.h"
#include "materials/dissolve_sphere.h"
#include "materials/driller_collider.h"
#include "materials/dump_truck_container_colission.h"
#include "materials/painter_collider.h"
#include "materials/roller_collider.h"
#include "materials/sand_collision.h"
#include "materials/snow_trigger.h"
#include "materials/stone_collector.h"
#include "materials/wall_placement.h"
#include "platform/data/type_registry.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

void registerMaterialTypes() {
    // The reference matters: plain auto would ask for a copy, and the registrations would not
    // reach the shared registry.
    auto& r = sc::TypeRegistry::instance();

    // Surface patches.
    r.component<DissolveSphere>("DissolveSphere")
        .field("mat", &DissolveSphere::mat)
        .field("charcoal", &DissolveSphere::charcoal)
        .op("Dissolve", &DissolveSphere::Dissolve)
        .op("UnDissolve", &DissolveSphere::UnDissolve)
        .op("DissolveCharcoal", &DissolveSphere::DissolveCharcoal)
        .state([](const DissolveSphere& d) {
            // While mat is empty, as on an object without a renderer, the state is JSON null. An
            // amount of 0 would wrongly read as a whole patch. Otherwise the result is an object
            // with one key, such as dissolveAmount 1 for a patch that is gone.
            const sc::MeshRenderer* m = d.mat.get();
            return m ? nlohmann::json{{"dissolveAmount",
                                       m->getFloat(DissolveSphere::kDissolveAmount)}}
                     : nlohmann::json();
        });
    // The component's start overwrites both sounds with its own lookup, even when that finds
    // nothing, and rotater when the parent has a rotor. Values set through these fields before
    // start therefore do not last in those cases.
    r.component<DrillerCollider>("DrillerCollider")
        .field("rotater", &DrillerCollider::rotater)
        .field("Roadbreak", &DrillerCollider::Roadbreak)
        .field("Housebreak", &DrillerCollider::Housebreak);
    r.component<RollerCollider>("RollerCollider")
        .field("rollerSound", &RollerCollider::rollerSound);
    // The field has the same name as the one on RollerCollider, but each member pointer belongs to
    // its own class, so the two sounds are set independently.
    r.component<CharcoalTruckCollider>("CharcoalTruckCollider")
        .field("rollerSound", &CharcoalTruckCollider::rollerSound);
    r.component<PainterCollider>("PainterCollider");
    // The component's start uses this width, so a value has to be in place before then to size the
    // box.
    r.component<CementTruckCollider>("CementTruckCollider")
        .field("ColliderSizeXVal", &CementTruckCollider::ColliderSizeXVal);
    // ObjectValue is both the starting height of the heap and its running state: DeScaleSandObject
    // rewrites it, so a value read during play is the current target height. ScalePatch differs
    // from the other operation in needing an argument, the patch to scale.
    r.component<DumpTruckContainerColission>("DumpTruckContainerColission")
        .field("SandObject", &DumpTruckContainerColission::SandObject)
        .field("ObjectValue", &DumpTruckContainerColission::ObjectValue)
        .op("DeScaleSandObject", &DumpTruckContainerColission::DeScaleSandObject)
        .op("ScalePatch", &DumpTruckContainerColission::ScalePatch);

    // Loose material.
    r.component<SandCollision>("SandCollision")
        .field("ScaleValue", &SandCollision::ScaleValue)
        .field("detectCollision", &SandCollision::detectCollision)
        .field("onCollision", &SandCollision::onCollision)
        .op("DetectCollisionWait", &SandCollision::DetectCollisionWait);
    // oldParent is working state rather than set-up, overwritten by each rock taken in, and
    // RockSound is replaced by the lookup at start.
    r.component<BucketDetect>("BucketDetect")
        .field("RockSound", &BucketDetect::RockSound)
        .field("oldParent", &BucketDetect::oldParent);
    r.component<StoneCollector>("StoneCollector")
        .field("itemDropSound", &StoneCollector::itemDropSound);
    // CleanerCollision never looks up its source itself, so soundSource has to be set from
    // outside, unlike the sounds that other components find by name at start.
    r.component<CleanerCollision>("CleanerCollision")
        .field("soundSource", &CleanerCollision::soundSource)
        .field("soundClip", &CleanerCollision::soundClip);
    r.component<SnowTrigger>("SnowTrigger")
        .field("NumberofSnow", &SnowTrigger::NumberofSnow)
        .field("CountIce", &SnowTrigger::CountIce)
        .field("CustomCallCollisionCompletes", &SnowTrigger::CustomCallCollisionCompletes)
        .field("ontrigger", &SnowTrigger::ontrigger);
    // Each swap takes two fields, a switch and its object: UsePlaceRef with PlacementReference,
    // useRefObj with RefObj. Both switches default to false.
    r.component<BrickCollider>("BrickCollider")
        .field("ItemDrop", &BrickCollider::ItemDrop)
        .field("UsePlaceRef", &BrickCollider::UsePlaceRef)
        .field("PlacementReference", &BrickCollider::PlacementReference)
        .field("useRefObj", &BrickCollider::useRefObj)
        .field("RefObj", &BrickCollider::RefObj)
        .field("UseCutScene", &BrickCollider::UseCutScene)
        .field("vehicleToMakeControlsActive", &BrickCollider::vehicleToMakeControlsActive)
        .field("ColidingObj", &BrickCollider::ColidingObj)
        .field("parent", &BrickCollider::parent);
    r.component<WallPlacement>("WallPlacement")
        .field("ReferenceTransform", &WallPlacement::ReferenceTransform);
}

}  // namespace sitecrew
