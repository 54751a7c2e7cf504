#pragma once
// Swaps two buttons with its object's activity: while the object is enabled the exit button
// shows instead of the back button; when it is disabled the back button returns.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sitecrew {

class BackOrExitButton : public sc::Component {
public:
    sc::Handle<sc::SceneObject> BackBtn;
    sc::Handle<sc::SceneObject> ExitBtn;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void showExit(bool exit);
};

}  // namespace sitecrew
