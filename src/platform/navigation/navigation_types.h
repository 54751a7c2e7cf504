#pragma once
// Scene-data registration of the navigation module:
//   NavigationSurface   walkable, area
//   NavigationSettings  agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight;
//                       op Rebuild; state: baked, polygons, bakes
namespace sc {

void registerNavigationTypes();

}  // namespace sc
