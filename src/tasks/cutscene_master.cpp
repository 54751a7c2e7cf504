/*
 * Runs a cutscene as a chain of delayed calls: each stage starts a fade that performs its cut and
 * schedules the next stage without waiting for that fade to end. From the first call, the train
 * stage starts at 6 s and completion follows at 6 + 10 = 16 s. The callbacks hold the master by
 * weak handle, so they do nothing once it is gone.
 */
#include "tasks/cutscene_master.h"

#include "core/game_manager.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "platform/looks/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "tasks/screen_fader.h"

namespace sitecrew {

namespace {

constexpr float kFadeDuration = 1.5f;
constexpr float kTrainStageDelay = 6;
constexpr float kCompleteDelay = 10;

void setActive(const sc::Handle<sc::SceneObject>& object, bool active) {
    if (sc::SceneObject* o = object.get()) o->setActive(active);
}

}  // namespace

sc::Handle<CutsceneMaster> CutsceneMaster::Instance;

void CutsceneMaster::ResetClassState() {
    Instance.reset();
}

void CutsceneMaster::awake() {
    // The handle also tests empty once its master is destroyed, so a master waking after that can
    // take the place.
    if (!Instance) Instance = handle<CutsceneMaster>();
}

void CutsceneMaster::WorkersCutScene() {
    FadeCut(&CutsceneMaster::ShowWorkers);
    auto self = handle<CutsceneMaster>();
    invoke(
        [self] {
            if (self) self->StartTrainScene();
        },
        kTrainStageDelay);
}

void CutsceneMaster::StartTrainScene() {
    FadeCut(&CutsceneMaster::ShowTrain);
    auto self = handle<CutsceneMaster>();
    invoke(
        [self] {
            if (self) self->TaskCompleteCall();
        },
        kCompleteDelay);
}

void CutsceneMaster::TaskCompleteCall() {
    // Two calls because the cutscene counts as two objectives; dropping one would leave the level
    // an objective behind.
    GameManager::Instance().TaskComplete();
    GameManager::Instance().TaskComplete();
    StoptrainSound();
}

void CutsceneMaster::StoptrainSound() {
    sc::AudioSource* sound = trainSound.get();
    if (!sound) return;
    sound->volume = 0;
    sound->stop();
}

void CutsceneMaster::ShowWorkers() {
    // An unset VehicleCamera is passed over silently; only an object without a camera component is
    // logged.
    if (sc::SceneObject* camera = VehicleCamera.get()) {
        if (auto* c = camera->getComponent<sc::Camera>())
            c->setEnabled(false);
        else
            engine().log().error("CutsceneMaster: VehicleCamera '" + camera->path() +
                                 "' has no camera");
    }
    setActive(CutSceneCamera, true);
    GamePlay* gameplay = GamePlay::Instance();
    if (Trov_GameController* controller = gameplay ? gameplay->trov_GameController.get() : nullptr)
        controller->autohidepopup = true;
    else
        engine().log().error("CutsceneMaster: no level controller to set autohidepopup on");
    setActive(Crane, false);
    setActive(CraneControls, false);
    setActive(CutSceneObjParent, true);
    setActive(WorkerCutscene, true);
    // Switched off explicitly, so the train stays hidden until its own stage even if the scene has
    // it active.
    setActive(TrainCutScene, false);
}

void CutsceneMaster::ShowTrain() {
    setActive(WorkerCutscene, false);
    setActive(TrainCutScene, true);
    // The music stops at the dark moment, together with the cut, not when the stage is called.
    if (sc::AudioSource* music = GameplayBGM.get()) music->stop();
    if (sc::AudioSource* sound = trainSound.get()) sound->play();
}

void CutsceneMaster::FadeCut(void (CutsceneMaster::*cut)()) {
    auto self = handle<CutsceneMaster>();
    coverWithFade(
        *this, kFadeDuration,
        [self, cut] {
            if (CutsceneMaster* m = self.get()) (m->*cut)();
        },
        "CutsceneMaster: no screen fader; the cut is not covered");
}

}  // namespace sitecrew
