/*
 * Gives bounds-checked access to the line's points and converts them to world space on request.
 */
#include "platform/looks/line_renderer.h"

#include "platform/scene/transform.h"

namespace sc {

void LineRenderer::setPositionCount(int n) {
    // Checked before the cast, since a negative int would wrap to a huge size.
    positions.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
}

void LineRenderer::setPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::worldPosition(int index) const {
    // A bad index gives the local zero point, which is still transformed when useWorldSpace is
    // off.
    const Vector3 p = getPosition(index);
    return useWorldSpace ? p : transform().transformPoint(p);
}

}  // namespace sc
