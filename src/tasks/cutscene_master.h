#pragma once
// The two-stage workers-and-train cutscene. Each stage cuts while the screen fader has the
// screen dark: stage 1 hides the player's crane and its controls and shows the workers under
// the cutscene camera; 6 s after it was started, stage 2 shows the train with its sound; 10 s
// after that two objectives are reported done and the train falls silent. The cutscene camera
// stays on afterwards: what follows belongs to the level controller.
//
// The first master that wakes becomes Instance; a later one does not replace it. The scheduled
// stages belong to the master's object: deactivating it or destroying the master cancels them.
// Waits run in game time.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class CutsceneMaster : public sc::Component {
public:
    static sc::Handle<CutsceneMaster> Instance;  // the scene's master; empty when none woke

    // Scene fields, in declaration order.
    sc::Handle<sc::SceneObject> Crane;          // the player's crane, hidden for the cutscene
    sc::Handle<sc::SceneObject> CraneControls;  // its on-screen controls, hidden too
    sc::Handle<sc::SceneObject> VehicleCamera;  // its camera component is switched off
    sc::Handle<sc::SceneObject> CutSceneCamera;
    sc::Handle<sc::SceneObject> CutSceneObjParent;  // root of the cutscene props
    sc::Handle<sc::SceneObject> TrainCutScene;
    sc::Handle<sc::SceneObject> WorkerCutscene;
    sc::Handle<sc::AudioSource> trainSound;
    sc::Handle<sc::AudioSource> GameplayBGM;  // stopped for the train

    // Stage 1: fade, then the workers; schedules StartTrainScene in 6 s. Calling it twice
    // schedules everything twice.
    void WorkersCutScene();
    // Stage 2: fade, then the train; schedules TaskCompleteCall in 10 s.
    void StartTrainScene();
    // Two objectives done, and the train sound stopped.
    void TaskCompleteCall();
    // Volume 0 and stop.
    void StoptrainSound();

    static void ResetClassState();

protected:
    void awake() override;

private:
    // What happens while the screen is dark in each stage.
    void ShowWorkers();
    void ShowTrain();
    // A fade of 1.5 s with `cut` at its darkest; without a fader the cut comes at the same
    // moment, unfaded.
    void FadeCut(void (CutsceneMaster::*cut)());
};

}  // namespace sitecrew
