#pragma once
// Small steps the menu screens (main menu, level and player selection) share: showing and
// hiding objects they may have lost, the coin count in their coin texts, their analytics
// reports and the device back key.
#include <span>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace sc {
class Engine;
class Text;
}  // namespace sc

namespace sitecrew {

// Shows or hides the object; nothing when it is gone.
inline void setActive(const sc::Handle<sc::SceneObject>& obj, bool on) {
    if (sc::SceneObject* o = obj.get()) o->setActive(on);
}
// Shows or hides the component's object; nothing when the component is gone.
template <class T>
void setActive(const sc::Handle<T>& component, bool on) {
    if (T* c = component.get()) c->object().setActive(on);
}

// The saved coin count into every text still there; nothing without save data.
void ShowCoins(std::span<const sc::Handle<sc::Text>> texts);

// A screen's analytics report: the event name is passed again as the parameter name.
void ReportScreenEvent(std::string_view event, std::string_view value);

// Whether the back key is held this frame; only Android devices have one.
bool BackKeyHeld(sc::Engine& engine);

}  // namespace sitecrew
