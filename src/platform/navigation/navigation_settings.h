#pragma once
// The agent and voxel settings a scene's navigation mesh is baked with (the first active one in
// the loaded scenes counts; without one the defaults of NavigationBuildSettings apply). Its
// "Rebuild" operation bakes the mesh again from the scene as it is now.
#include "platform/navigation/navigation_build_settings.h"
#include "platform/scene/component.h"

namespace sc {

class NavigationSettings : public Component {
public:
    // Scene fields.
    float agentRadius = NavigationBuildSettings{}.agentRadius;
    float agentHeight = NavigationBuildSettings{}.agentHeight;
    float maxClimb = NavigationBuildSettings{}.maxClimb;
    float maxSlope = NavigationBuildSettings{}.maxSlope;
    float cellSize = NavigationBuildSettings{}.cellSize;
    float cellHeight = NavigationBuildSettings{}.cellHeight;

    NavigationBuildSettings values() const;
    // Bakes the engine's navigation mesh again (errors are logged; the old mesh stays).
    void rebuild();

protected:
    void awake() override;
};

}  // namespace sc
