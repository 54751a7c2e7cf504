/*
 * Reveals scene objects behind a screen fade: each entry point hands its reveal method to one
 * helper, which passes it to the fader as a callback. Nothing here enforces an order between the
 * calls, and completion is reported independently of any fade.
 */
#include "tasks/cut_scene_control.h"

#include "core/game_manager.h"
#include "platform/scene/scene_object.h"
#include "tasks/screen_fader.h"

namespace sitecrew {

namespace {

constexpr float kFadeDuration = 1.5f;

// Skips an empty handle silently, so the beam appears even without a truck.
void show(const sc::Handle<sc::SceneObject>& object) {
    if (sc::SceneObject* o = object.get()) o->setActive(true);
}

}  // namespace

void CutSceneControl::FirstInOut() {
    FadeCut(&CutSceneControl::ShowCrane);
}

void CutSceneControl::SecondInOut() {
    FadeCut(&CutSceneControl::ShowTruck);
}

void CutSceneControl::ShowCrane() {
    show(Crane);
}

void CutSceneControl::ShowTruck() {
    show(Truck);
    show(Beam);
}

void CutSceneControl::Complete() {
    GameManager::Instance().TaskComplete();
}

void CutSceneControl::FadeCut(void (CutSceneControl::*cut)()) {
    auto self = handle<CutSceneControl>();
    coverWithFade(
        *this, kFadeDuration,
        [self, cut] {
            if (CutSceneControl* c = self.get()) (c->*cut)();
        },
        "CutSceneControl: no screen fader; the reveal is not covered");
}

}  // namespace sitecrew
