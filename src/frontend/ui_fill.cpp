/*
 * Turns fill settings into a polygon. Linear fills return a rectangle at once; radial ones take a
 * centre, a start angle and a full span from sweepFor, scale the span by the amount, and join the
 * edge points at both ends of the sweep with the corners between them. Points come out in sweep
 * order, so clockwise radial fills wind the opposite way to the others.
 */
#include "frontend/ui_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

std::vector<sc::Vector2> square() {
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

// Where the ray from c (inside or on the unit square) at angle a (radians) leaves the square.
sc::Vector2 exitPoint(sc::Vector2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    constexpr float eps = 1e-6f, inf = std::numeric_limits<float>::infinity();
    // Distance along the ray to the side it heads for, per axis; a ray parallel to an axis gets
    // infinity there, so the other axis decides. From (0.5, 0.5) at angle 0, tx is 0.5 and ty
    // infinite, giving (1, 0.5).
    const float tx = dx > eps ? (1 - c.x) / dx : dx < -eps ? -c.x / dx : inf;
    const float ty = dy > eps ? (1 - c.y) / dy : dy < -eps ? -c.y / dy : inf;
    const float t = std::min(tx, ty);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

float wrapTurn(float a) {  // into [0, 2 pi)
    a = std::fmod(a, 2 * kPi);
    // fmod keeps the sign of its input, so -pi/2 becomes 3 pi/2 here.
    return a < 0 ? a + 2 * kPi : a;
}

struct Sweep {
    sc::Vector2 centre;
    float start;  // radians, counter-clockwise from +x
    float span;   // radians, the whole sweep at amount 1
};

Sweep sweepFor(sc::FillMethod method, int origin, bool clockwise) {
    const float quarter = kPi / 2;
    // The second modulo brings negative origins into 0..3: -1 becomes 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
        case sc::FillMethod::Radial90: {
            // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; the sweep runs
            // between the two edges that meet there.
            static const sc::Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            const float mid = inward[o];
            // Bottom-left clockwise starts at pi/2, up the left edge, and turns down to 0;
            // counter-clockwise starts at 0.
            return {corners[o], clockwise ? mid + kPi / 4 : mid - kPi / 4, quarter};
        }
        case sc::FillMethod::Radial180: {
            // Edges 0 bottom, 1 left, 2 top, 3 right; the centre is the edge's middle.
            static const sc::Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
            const float in = inward[o];
            return {mids[o], clockwise ? in + quarter : in - quarter, kPi};
        }
        default: {
            // Radial360: 0 bottom, 1 right, 2 top, 3 left is where the sweep starts.
            static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // The direction does not move the start here; the caller's sign alone decides which
            // way the sweep goes.
            return {{0.5f, 0.5f}, starts[o], 2 * kPi};
        }
    }
}

}  // namespace

std::vector<sc::Vector2> fillPolygon(sc::FillMethod method, int origin, bool clockwise,
                                     float amount) {
    // The negated test also returns nothing for NaN.
    if (!(amount > 0)) return {};
    amount = std::min(amount, 1.0f);
    const int o = ((origin % 2) + 2) % 2;
    if (method == sc::FillMethod::Horizontal) {
        if (amount >= 1) return square();
        // Origin 1 fills from the far side: amount 0.25 covers x from 0.75 to 1.
        const float x0 = o == 0 ? 0 : 1 - amount, x1 = o == 0 ? amount : 1;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    if (method == sc::FillMethod::Vertical) {
        if (amount >= 1) return square();
        const float y0 = o == 0 ? 0 : 1 - amount, y1 = o == 0 ? amount : 1;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    if (amount >= 1) return square();

    const Sweep s = sweepFor(method, origin, clockwise);
    const float dir = clockwise ? -1.0f : 1.0f;
    const float span = s.span * amount;
    std::vector<sc::Vector2> out{s.centre, exitPoint(s.centre, s.start)};
    // The square's corners the sweep passes, in sweep order.
    struct Corner {
        float along;
        sc::Vector2 p;
    };
    std::vector<Corner> passed;
    for (sc::Vector2 corner : square()) {
        const sc::Vector2 d = corner - s.centre;
        // In a 90-degree fill the centre is itself a corner and has no direction from itself.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // Angle from the start, measured in the sweep's direction. For a 360 fill from the top,
        // clockwise, at 0.5, corner (1, 1) lies at pi/4 and (1, 0) at 3 pi/4, both within the span
        // of pi; the left corners lie beyond it, leaving the right half.
        const float along = wrapTurn((std::atan2(d.y, d.x) - s.start) * dir);
        // The margins skip a corner that coincides with an end point of the sweep, which would
        // otherwise be listed twice.
        if (along > 1e-5f && along < span - 1e-5f) passed.push_back({along, corner});
    }
    std::sort(passed.begin(), passed.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : passed)
        out.push_back(c.p);
    out.push_back(exitPoint(s.centre, s.start + dir * span));
    return out;
}

float polygonArea(const std::vector<sc::Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const sc::Vector2& a = p[i];
        const sc::Vector2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign depends on the winding, so it is dropped; an empty list gives 0.
    return std::fabs(twice) / 2;
}

}  // namespace sc::frontend
