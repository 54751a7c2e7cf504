/*
 * Turns screen points into presses on controls. A hit test gathers the graphics under the point
 * from the active and persistent scenes and picks the topmost; the nearest enabled Selectable on
 * it or above it takes the press. held_ records by pointer id what was pressed, and letGo is the
 * one place that removes an entry and releases the control. clickObject runs the same steps for a
 * given object, but first checks each condition so that it can name the one that failed.
 */
#include "platform/ui/ui_pointer.h"

#include <cstdio>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace sc {

namespace {

struct Candidate {
    Graphic* graphic;
    int sortingOrder;
};

// Graphics under the point that take the pointer, in hierarchy order.
void collect(SceneObject& obj, Vector2 point, std::vector<Candidate>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (obj.isDestroyed() || !obj.activeInHierarchy()) return;
    for (Graphic* g : obj.getComponents<Graphic>()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->acceptsHits()) continue;
        const Canvas* canvas = g->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (!g->screenRect().contains(point)) continue;
        if (!groupEffectOn(obj).blocksRaycasts) continue;  // the pointer passes through
        // The order comes from sortingCanvas(), which need not be the canvas the graphic sits on.
        out.push_back({g, canvas->sortingCanvas().sortingOrder});
    }
    // Children are added after their parent, so on equal sorting order a child beats its parent
    // and a later sibling beats an earlier one.
    for (Transform* child : obj.transform().children())
        collect(child->object(), point, out);
}

std::string where(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
    return buf;
}

Selectable* selectableFrom(SceneObject& obj) {
    // A disabled Selectable is passed over in favour of one further up. Whether it is interactable
    // is not asked here.
    for (Transform* t = &obj.transform(); t; t = t->parent())
        for (Selectable* s : t->object().getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

Handle<Graphic> UiPointer::hitTest(Vector2 screenPoint) const {
    std::vector<Candidate> found;
    SceneManager& scenes = engine_->scenes();
    // The persistent scene is walked second, so its graphics win ties against those of the active
    // scene.
    for (Scene* s : {scenes.activeScene(), &scenes.persistentScene()}) {
        if (!s) continue;
        for (SceneObject* root : s->roots())
            collect(*root, screenPoint, found);
    }
    const Candidate* top = nullptr;
    // Sorting orders 0, 5, 5, 2 pick the third candidate: the second 5 replaces the first, and 2
    // is too low.
    for (const Candidate& c : found)  // later in hierarchy order wins ties
        if (!top || c.sortingOrder >= top->sortingOrder) top = &c;
    return top ? top->graphic->handle<Graphic>() : Handle<Graphic>{};
}

Handle<Selectable> UiPointer::selectableAt(Vector2 screenPoint) const {
    Handle<Graphic> hit = hitTest(screenPoint);
    if (!hit) return {};
    Selectable* s = selectableFrom(hit->object());
    return s ? s->handle<Selectable>() : Handle<Selectable>{};
}

void UiPointer::pointerDown(int pointer, Vector2 screenPoint) {
    if (held_.count(pointer)) letGo(pointer, false, screenPoint);  // a second down without an up
    Handle<Selectable> s = selectableAt(screenPoint);
    if (!s) return;
    s->pointerDown();  // does nothing when another pointer holds it already
    // Recorded only if the press took, so a refusing control leaves no entry. One already held by
    // another pointer reads as pressed and gains a second holder.
    if (s->pressed()) held_[pointer] = s;
}

void UiPointer::pointerUp(int pointer, Vector2 screenPoint) {
    letGo(pointer, true, screenPoint);
}

void UiPointer::pointerCancel(int pointer) {
    letGo(pointer, false, {});
}

void UiPointer::pointerMove(int pointer, Vector2 screenPoint) {
    auto it = held_.find(pointer);
    if (it == held_.end() || !dynamic_cast<HoldButton*>(it->second.get())) return;
    Handle<Selectable> under = selectableAt(screenPoint);
    if (!under || under == it->second || !dynamic_cast<HoldButton*>(under.get())) return;
    letGo(pointer, false, screenPoint);
    pointerDown(pointer, screenPoint);
}

void UiPointer::letGo(int pointer, bool click, Vector2 screenPoint) {
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // Copied because the erase destroys the map's handle. The erase comes before the scan, or this
    // pointer would count as another holder and the control would never be released.
    Handle<Selectable> was = it->second;
    held_.erase(it);
    for (const auto& [other, h] : held_)
        if (h == was) return;  // still held by another pointer
    // The point is hit-tested only for a click, so the empty point from pointerCancel is never
    // used.
    if (Selectable* s = was.get()) s->pointerUp(click && selectableAt(screenPoint) == was);
}

const Handle<Selectable>& UiPointer::held(int pointer) const {
    // Gives the returned reference something lasting to refer to when the id has no entry.
    static const Handle<Selectable> none;
    auto it = held_.find(pointer);
    return it == held_.end() ? none : it->second;
}

bool UiPointer::click(Vector2 screenPoint) {
    pointerDown(screenPoint);
    // Read before the release, which erases the entry.
    const bool pressed = static_cast<bool>(held(0));
    pointerUp(screenPoint);
    return pressed;
}

Result<void> UiPointer::clickObject(SceneObject& obj) {
    const std::string name = "cannot click '" + obj.path() + "': ";
    if (!obj.activeInHierarchy()) return Error{name + "it is not active"};
    auto placed = placeOnScreen(obj);
    if (!placed) return Error{name + "it is not on a canvas"};
    const Vector2 centre = placed->screenRect().center();
    Handle<Graphic> hit = hitTest(centre);
    if (!hit)
        return Error{name + "nothing at its centre " + where(centre) +
                     " takes the pointer (no raycast target there, or a canvas group lets the "
                     "pointer through)"};
    SceneObject& hitObj = hit->object();
    // A label inside a button counts as hitting the button, but a sibling drawn over it does not.
    if (!hitObj.transform().isChildOf(obj.transform()))
        return Error{name + "'" + hitObj.path() + "' covers it at " + where(centre)};
    // The search may climb past obj itself, so clicking a plain image inside a button presses that
    // button.
    Selectable* s = selectableFrom(hitObj);
    if (!s) return Error{name + "no enabled Button or HoldButton on it or above it"};
    if (!s->isInteractable())
        return Error{name + "'" + s->object().path() +
                     "' is not interactable (its own flag or a canvas group above it)"};
    click(centre);
    return {};
}

Result<void> clickUiObject(Engine& engine, SceneObject& obj) {
    return engine.module<UiPointer>().clickObject(obj);
}

}  // namespace sc
