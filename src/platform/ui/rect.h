#pragma once
// An axis-aligned rectangle in screen pixels or canvas units. The y axis points up: (x, y) is
// the bottom-left corner, the usual convention of the user interface (screen (0,0) is the
// bottom-left pixel).
#include "platform/math/vector.h"

namespace sc {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Edges included, so a point on the border of two touching rects hits both.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    // The rect spanned by two corners in any order.
    static constexpr Rect fromCorners(Vector2 a, Vector2 b) {
        const float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
        const float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace sc
