#pragma once
// GamePlay: the gameplay scene's registry of shared HUD and effect objects (work progress bar,
// screen fader, sounds, falling-cement effect, vehicle camera, level controller). Components
// that are not linked to these objects in the scene reach them through Instance().
//
// Instance is the component that woke last: each gameplay scene's own registry replaces the
// previous one, and it reads as absent once that component is destroyed. It is class-wide
// state, reset for each run of the app.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween_handle.h"

namespace sc {
class AudioSource;
class FollowCamera;
class Image;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class Trov_GameController;

class GamePlay : public sc::Component {
public:
    // The registry of the loaded gameplay scene, or null. Valid for the current call only.
    static GamePlay* Instance();
    static void ResetClassState();

    // Scene fields, in declaration order.
    sc::Handle<sc::FollowCamera> vehicleCamera;  // the vehicle hand-overs set its target
    sc::Handle<Trov_GameController> trov_GameController;
    sc::Handle<sc::SceneObject> fader;     // full-screen fade overlay
    sc::Handle<sc::SceneObject> Progress;  // root of the work progress bar, hidden at first
    sc::Handle<sc::Image> progressBar;     // fill 0 = no work done, 1 = all done
    sc::Handle<sc::SceneObject> fallingCement;
    sc::Handle<sc::AudioSource> checkPoint;
    sc::Handle<sc::AudioSource> screenFade;

    // Plays checkPoint (nothing when it is not set).
    void PlayCheckpointSound();
    // One objective done, as GameManager.TaskComplete(): for scene events and animations.
    void DoTaskComplete();

    // Run-time: the bar's running fill tween. A new count ends it, so one tween moves the bar.
    sc::TweenHandle barTween;

protected:
    void awake() override;

private:
    static inline sc::Handle<GamePlay> instance_;
};

}  // namespace sitecrew
