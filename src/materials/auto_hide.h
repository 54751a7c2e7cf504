#pragma once
// A pop-up panel of the gameplay scene that holds the level count-down while it is shown. In
// railway-track level 12, once the cutscene has set the controller's autohidepopup flag, it
// also closes itself 3.5 s (game time) after it is shown.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sitecrew {

class Trov_GameController;

class AutoHide : public sc::Component {
public:
    // Scene fields.
    sc::Handle<Trov_GameController> controller;

    // Deactivates the pop-up's object and resumes the level timer.
    void MakeMeDeactive();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The controller, or null after logging the scene fault for `when`.
    Trov_GameController* controllerFor(const char* when);
};

}  // namespace sitecrew
