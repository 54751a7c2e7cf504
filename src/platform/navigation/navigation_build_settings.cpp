/*
 * Pulls bake settings into ranges the grid arithmetic can work with, one field at a time.
 */
#include "platform/navigation/navigation_build_settings.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

// The finite test comes first because NaN passes through std::clamp unchanged. Infinity also takes
// the fallback, not the limit: a height of 0 gives 0.05, an infinite one 2.0.
float within(float v, float fallback, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

NavigationBuildSettings NavigationBuildSettings::clamped() const {
    const NavigationBuildSettings d;
    constexpr float kBig = 1e4f;
    NavigationBuildSettings s;
    s.agentRadius = within(agentRadius, d.agentRadius, 0.0f, kBig);
    s.agentHeight = within(agentHeight, d.agentHeight, 0.05f, kBig);
    s.maxClimb = within(maxClimb, d.maxClimb, 0.0f, kBig);
    s.maxSlope = within(maxSlope, d.maxSlope, 0.0f, 89.0f);
    s.cellSize = within(cellSize, d.cellSize, 0.01f, kBig);
    s.cellHeight = within(cellHeight, d.cellHeight, 0.01f, kBig);
    return s;
}

}  // namespace sc
