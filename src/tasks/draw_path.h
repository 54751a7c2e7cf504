#pragma once
// A line through an authored list of points, in their order, updated every frame. With fewer
// than two points the line keeps what it had.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sc {
class LineRenderer;
}

namespace sitecrew {

class DrawPath : public sc::Component {
public:
    // Scene fields, in declaration order.
    std::vector<sc::Handle<sc::Transform>> path;  // the line's points in order
    sc::Handle<sc::LineRenderer> lr;              // found on the own object at start

protected:
    void start() override;
    void update() override;
};

}  // namespace sitecrew
