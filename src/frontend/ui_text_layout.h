#pragma once
// Lays a label's runs out in its rect: words wrap at the rect's width (a word wider than the
// rect gets a line of its own and overflows), '\n' breaks lines, lines stack by the tallest run
// on them times lineSpacing, and the block is aligned in the rect (upper/middle/lower,
// left/centre/right). Text that does not fit in height overflows the rect, as the label's would.
//
// Units are pixels, y pointing DOWN from the rect's top-left (the way text is drawn). The
// caller's measure gives a piece's width in its run's style at a pixel size.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace sc::frontend {

struct TextPiece {
    std::size_t run = 0;  // index into the runs
    std::string text;
    float x = 0, y = 0;  // top-left of the piece, from the rect's top-left
    float size = 0;      // pixel size to draw at
};

struct TextLayoutInput {
    float width = 0, height = 0;  // the rect, pixels
    float pixelsPerUnit = 1;      // a run's size (canvas units) times this is its pixel size
    sc::TextAlignment alignment = sc::TextAlignment::UpperLeft;
    float lineSpacing = 1;
};

using MeasureText = std::function<float(const sc::TextRun& run, float pixelSize, std::string_view)>;

std::vector<TextPiece> layoutText(const std::vector<sc::TextRun>& runs, const TextLayoutInput& in,
                                  const MeasureText& measure);

// The height of a line of text at a pixel size, before line spacing.
inline float lineHeightFor(float pixelSize) {
    return pixelSize * 1.15f;
}

}  // namespace sc::frontend
