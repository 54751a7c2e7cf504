#pragma once
// The numbers a navigation mesh is baked with: the agent it is for and the voxel grid Recast
// samples the scene on. Lengths in metres, the slope in degrees. Values out of range are
// clamped when the mesh is baked (see clamped()).
namespace sc {

struct NavigationBuildSettings {
    float agentRadius = 0.5f;  // the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;  // overhangs lower than this are not walkable under
    float maxClimb = 0.4f;     // steps up to this height are walkable
    float maxSlope = 45.0f;    // surfaces steeper than this are not walkable
    float cellSize = 0.2f;     // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;   // vertical voxel size

    // The same settings pulled into workable ranges: sizes positive, slope 0..89 degrees; a
    // value that is not a finite number takes its default.
    NavigationBuildSettings clamped() const;
};

}  // namespace sc
