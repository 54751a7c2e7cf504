#pragma once
// The dump truck's container spreads its sand over the patches it drives across. A "SandPatch"
// still fully dissolved appears and is counted off NoOfSandPatches; every "SandPatch" entered
// (counted or not) re-tweens the progress bar, reports the task complete while the counter is 0
// or less, and shrinks the heap in the container. The patch keeps its collider.
//
// The heap shrinks by its share of the patches left, never below kMinHeap (straight there once
// no patch is left). In Railway-track levels the box trigger is 3.5 wide; in level 5 of any
// mode it keeps a fixed world orientation.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Collider;
class SceneObject;
class Transform;
}  // namespace sc

namespace sitecrew {

class DumpTruckContainerColission : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kMinHeap = 0.01f;
    static constexpr float kRailwayWidth = 3.5f;
    static constexpr float kHeapSeconds = 0.5f;
    static constexpr float kPatchHeight = 0.25f;
    static constexpr float kPatchSeconds = 1;

    sc::Handle<sc::Transform> SandObject;  // the heap shown in the container
    float ObjectValue = 1;                 // the heap's current vertical scale

    // ObjectValue -= ObjectValue / NoOfSandPatches (at least kMinHeap), then the heap's local
    // Y scale tweens to it.
    void DeScaleSandObject();
    // Tweens the patch's local Y scale to kPatchHeight: for scene events.
    void ScalePatch(sc::Handle<sc::SceneObject> patch);

    void onTriggerEnter(sc::Collider& other) override;

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
