#pragma once
// A line through a list of points (world space, or the object's local space when useWorldSpace
// is off), of one width and colour; `loop` closes it back to the first point.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sc {

class LineRenderer : public Component {
public:
    // Scene fields.
    std::vector<Vector3> positions;
    float width = 0.1f;
    Color color = Color::white();
    bool loop = false;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with zero points or drops points from the end; negative counts as 0.
    void setPositionCount(int n);
    // An index out of range is ignored (set) or reads zero (get), with no crash.
    void setPosition(int index, Vector3 p);
    Vector3 getPosition(int index) const;
    void setPositions(std::vector<Vector3> points) { positions = std::move(points); }
    // The point in world space.
    Vector3 worldPosition(int index) const;
};

}  // namespace sc
