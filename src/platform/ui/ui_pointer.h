#pragma once
// The pointer over the user interface (engine module: engine.module<UiPointer>()).
//
// The hit test finds the topmost raycast target under a screen point: an active, enabled
// Graphic with raycastTarget on (and accepting hits, see image.h) whose screen rect contains
// the point, in draw order (canvas.h). Canvas groups above it decide: a group with
// blocksRaycasts false makes it invisible to the pointer (what lies beneath is hit instead); a
// group with interactable false still stops the pointer, but the buttons below do not fire.
//
// Presses go to the nearest Selectable on the hit object or above it. Screen points are pixels,
// origin bottom-left.
//
// Several pointers (fingers) press at once, each by its own id; the calls without an id are
// pointer 0. A control held by two pointers stays pressed until the last of them lets go, and
// only that one can click it.
#include <map>
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/handle.h"
#include "platform/services/result.h"

namespace sc {

class Engine;
class Graphic;
class SceneObject;
class Selectable;

class UiPointer {
public:
    explicit UiPointer(Engine& engine) : engine_(&engine) {}

    // The topmost target under the point; absent when nothing takes the pointer there.
    Handle<Graphic> hitTest(Vector2 screenPoint) const;
    // The selectable a press at the point reaches (through hitTest), if any.
    Handle<Selectable> selectableAt(Vector2 screenPoint) const;

    void pointerDown(Vector2 screenPoint) { pointerDown(0, screenPoint); }
    void pointerUp(Vector2 screenPoint) { pointerUp(0, screenPoint); }
    // Down and up at one point; true when a button fired or a control was pressed.
    bool click(Vector2 screenPoint);
    const Handle<Selectable>& held() const { return held(0); }

    // The same per pointer. A second down of a pointer that is still down lets go of its first
    // press without a click.
    void pointerDown(int pointer, Vector2 screenPoint);
    void pointerUp(int pointer, Vector2 screenPoint);
    // Lets go without a click (a touch the system took away, the window losing focus).
    void pointerCancel(int pointer);
    // The pointer moved while down. Sliding from one held on-screen control (HoldButton) onto
    // another lets go of the first and holds the second, so a thumb rocks between steer left
    // and steer right; anything else keeps what it holds (a button still clicks only when let
    // go over it).
    void pointerMove(int pointer, Vector2 screenPoint);
    // What the pointer holds; empty when it holds nothing.
    const Handle<Selectable>& held(int pointer) const;
    // Pointers holding something now.
    int pointersDown() const { return static_cast<int>(held_.size()); }

    // The runner's click: hit-tests the centre of the object's rect and, when the topmost hit
    // is the object or inside it, presses and releases there. Errors say why not: not on a
    // canvas, inactive, covered (naming what covers it), nothing clickable there, or not
    // interactable.
    Result<void> clickObject(SceneObject& obj);

private:
    // Lets `pointer` go of what it holds; the control is released (clicked when `click`) only
    // when no other pointer holds it.
    void letGo(int pointer, bool click, Vector2 screenPoint);

    Engine* engine_;  // the module's owner: outlives it
    std::map<int, Handle<Selectable>> held_;
};

// clickObject through the engine's pointer: the input script's click handler.
Result<void> clickUiObject(Engine& engine, SceneObject& obj);

}  // namespace sc
