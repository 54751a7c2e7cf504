/*
 * Walks the scene trees to gather the enabled graphics, sorts them by canvas order, then turns
 * each into a self-contained draw item or drops it. The sort is stable, so the order of the walk
 * decides between graphics with equal sorting order. Selectable tints are gathered into a map
 * before the items are built, and each graphic looks its own up there. The graphic pointers are
 * kept just for the length of one call.
 */
#include "frontend/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "frontend/ui_fill.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace sc::frontend {

namespace {

struct Shown {
    sc::Graphic* graphic;
    int sortingOrder;
};

// Parent before children: an object's own graphics go in ahead of its children's, so children draw
// over it. A destroyed or inactive object ends the walk for its whole subtree.
void collect(sc::SceneObject& obj, std::vector<Shown>& out) {
    if (obj.isDestroyed() || !obj.activeInHierarchy()) return;
    for (sc::Graphic* g : obj.getComponents<sc::Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        const sc::Canvas* canvas = g->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        out.push_back({g, canvas->sortingCanvas().sortingOrder});
    }
    for (sc::Transform* child : obj.transform().children())
        collect(child->object(), out);
}

sc::Color times(sc::Color a, sc::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The selectables' tints by the graphic they tint.
std::unordered_map<const sc::Graphic*, sc::Color> tints(sc::Engine& engine) {
    std::unordered_map<const sc::Graphic*, sc::Color> out;
    for (sc::Selectable* s : engine.findObjectsOfType<sc::Selectable>()) {
        if (!s->isActiveAndEnabled()) continue;
        const sc::Graphic* target = s->targetGraphic.get();
        if (!target) target = s->object().getComponent<sc::Graphic>();
        // When two selectables tint the same graphic, the one found later wins.
        if (target) out[target] = s->currentColor();
    }
    return out;
}

}  // namespace

std::vector<UiDrawItem> collectUiDrawItems(sc::Engine& engine) {
    std::vector<Shown> shown;
    sc::SceneManager& scenes = engine.scenes();
    // There may be no active scene, so the list holds pointers and null is skipped.
    for (sc::Scene* s : {scenes.activeScene(), &scenes.persistentScene()}) {
        if (!s) continue;
        for (sc::SceneObject* root : s->roots())
            collect(*root, shown);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    const auto tinted = tints(engine);

    std::vector<UiDrawItem> out;
    for (const Shown& s : shown) {
        sc::Graphic& g = *s.graphic;
        const auto placed = sc::placeOnScreen(g.object());
        if (!placed) continue;
        UiDrawItem item;
        item.rect = placed->screenRect();
        // Written as a negated comparison so that a NaN size is dropped as well.
        if (!(item.rect.width > 0) || !(item.rect.height > 0)) continue;
        const float groupAlpha = sc::groupEffectOn(g.object()).alpha;
        auto tint = tinted.find(&g);
        const sc::Color tintColor = tint == tinted.end() ? sc::Color::white() : tint->second;
        item.color = times(g.color, tintColor);
        item.color.a *= groupAlpha;

        if (auto* image = dynamic_cast<sc::Image*>(&g)) {
            if (!(item.color.a > 0)) continue;
            item.kind = UiDrawItem::Kind::Image;
            item.sprite = image->sprite;
            item.preserveAspect = image->preserveAspect;
            // An unfilled image goes through the same call with amount 1, which yields the whole
            // square, so the renderer has one shape to draw.
            item.fill = image->type == sc::ImageType::Filled
                            ? fillPolygon(image->fillMethod, image->fillOrigin,
                                          image->fillClockwise, image->shownFill())
                            : fillPolygon(sc::FillMethod::Horizontal, 0, true, 1);
            if (item.fill.empty()) continue;
        } else if (auto* text = dynamic_cast<sc::Text*>(&g)) {
            item.kind = UiDrawItem::Kind::Text;
            item.runs = text->runs();
            bool visible = false;
            for (sc::TextRun& run : item.runs) {
                // Runs are tinted one by one and tested by their own alpha, so a text stays as
                // long as one non-empty run shows, whatever item.color holds.
                run.color = times(run.color, tintColor);
                run.color.a *= groupAlpha;
                visible = visible || (run.color.a > 0 && !run.text.empty());
            }
            if (!visible) continue;
            // A mirrored canvas has a negative y scale; the font size still has to be positive.
            item.pixelsPerUnit = std::fabs(placed->scale.y);
            item.alignment = text->alignment;
            item.lineSpacing = text->lineSpacing;
            item.font = text->font;
        } else {
            continue;  // a graphic type the renderer does not know
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace sc::frontend
