/*
 * Spreads sand from the container: a patch that was gone is made to appear and counted, then the
 * progress bar, the completion test and the heap's height are brought up to date from the shared
 * counter. The counter has to be lowered first, because all three read it. The heap's height is
 * carried from one patch to the next in ObjectValue.
 */
#include "materials/dump_truck_container_colission.h"
#include "materials/world_rotation_hold.h"

#include <algorithm>

#include "core/game_manager.h"
#include "level/progress_bar.h"
#include "materials/dissolve_sphere.h"
#include "materials/patch_look.h"
#include "materials/railway_trigger_width.h"
#include "materials/setup_fault.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace sitecrew {

namespace {
const WorldRotationHold kHold({0, 90, 0});
}  // namespace

void DumpTruckContainerColission::start() {
    WidenTriggerForRailway(*this, kRailwayWidth);
}

void DumpTruckContainerColission::update() {
    if (GameManager::Instance().CurrentLevel == 5) kHold.apply(transform());
}

void DumpTruckContainerColission::onTriggerEnter(sc::Collider& other) {
    sc::SceneObject& patch = other.object();
    if (!patch.compareTag("SandPatch")) return;
    DissolveSphere* look = FindPatchLook(*this, patch);
    if (!look) return;
    GameManager& game = GameManager::Instance();
    // The patch keeps its collider and can be entered again, so the fade value serves as the mark
    // for uncounted patches: once the fade-in has moved it below 1, another entry does not count.
    if (look->CheckMatDissolveValue()) {
        look->UnDissolve();
        game.NoOfSandPatches -= 1;
    }
    TweenProgressBar(game.NoOfSandPatches);
    if (game.NoOfSandPatches <= 0) game.TaskComplete();
    DeScaleSandObject();
}

// With 5 patches at first and a height of 1, the count leaves 4 and the height becomes 1 - 1/4 =
// 0.75. The next patches give 0.5 and 0.25; with 1 left the result is 0, which is raised to 0.01.
void DumpTruckContainerColission::DeScaleSandObject() {
    const float left = GameManager::Instance().NoOfSandPatches;
    // With no patch left the share is the whole heap (and a division by 0 or a negative count
    // would grow it).
    ObjectValue = left > 0 ? std::max(ObjectValue - ObjectValue / left, kMinHeap) : kMinHeap;
    sc::Transform* heap = SandObject.get();
    if (!heap) {
        LogSetupFault(*this, "SandObject is not set on '" + object().path() + "'");
        return;
    }
    // ObjectValue already holds the target while the tween runs, so a patch entered within that
    // half second shrinks the heap from its final height, not from the one on screen.
    engine().module<sc::Tweens>().localScaleY(*heap, ObjectValue, kHeapSeconds);
}

void DumpTruckContainerColission::ScalePatch(sc::Handle<sc::SceneObject> patch) {
    sc::SceneObject* target = patch.get();
    if (!target) {
        LogSetupFault(*this, "ScalePatch without a patch");
        return;
    }
    engine().module<sc::Tweens>().localScaleY(target->transform(), kPatchHeight, kPatchSeconds);
}

}  // namespace sitecrew
