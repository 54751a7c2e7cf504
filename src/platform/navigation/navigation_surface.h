#pragma once
// Marks static colliders as ground the navigation mesh is baked on. It applies to the colliders
// of its object and of its children; the nearest NavigationSurface up the hierarchy decides, so
// a child can opt out with walkable = false. Static (no rigid body), non-trigger colliders that
// no surface marks walkable are obstacles the mesh keeps clear of.
#include "platform/scene/component.h"

namespace sc {

class NavigationSurface : public Component {
public:
    // Scene fields.
    bool walkable = true;
    int area = 0;  // 0..NavigationGeometry::kMaxAreas-1; others are taken as 0 (logged at bake)

protected:
    // Makes the engine's NavigationMesh so the scene's load bakes it.
    void awake() override;
};

}  // namespace sc
