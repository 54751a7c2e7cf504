#pragma once
// What the UI renderer draws, worked out from the scene model without any GL: every shown image
// and text of the loaded scenes in draw order (canvases by sortingOrder, then hierarchy order,
// the active scene before the kept one: the hit test's order, canvas.h), each with its screen
// rect in UI pixels (y up), its final colour, and its fill or text runs.
//
// Final colour: the graphic's colour times the tint of a selectable that targets it (normal,
// pressed or disabled colour; a selectable without a target graphic tints the first graphic on
// its own object), with the canvas groups' alpha multiplied in. Graphics that show nothing (zero
// alpha, an empty rect, no fill, no text) are left out.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace sc {
class Engine;
}

namespace sc::frontend {

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    sc::Rect rect;  // UI pixels, origin bottom-left
    sc::Color color;

    // Image.
    std::string sprite;  // empty: a plain colour
    bool preserveAspect = false;
    // The shown part in the rect's unit square (ui_fill.h), centre-first fan; the whole square
    // when not filled.
    std::vector<sc::Vector2> fill;

    // Text: runs with their colours already multiplied by the tint and the groups' alpha.
    std::vector<sc::TextRun> runs;
    float pixelsPerUnit = 1;  // canvas scale at the text (font sizes are canvas units)
    sc::TextAlignment alignment = sc::TextAlignment::UpperLeft;
    float lineSpacing = 1;
    std::string font;
};

std::vector<UiDrawItem> collectUiDrawItems(sc::Engine& engine);

}  // namespace sc::frontend
