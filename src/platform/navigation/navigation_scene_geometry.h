#pragma once
// What the navigation mesh is baked from: the triangles of the static colliders of the loaded
// scenes, in world space. A collider counts when its object is active in the hierarchy, it is
// enabled, not a trigger, and has no rigid body. It is walkable (with that surface's area) when
// the nearest NavigationSurface up its hierarchy is walkable, else an obstacle. Problems (an
// area out of range, a shape that is not a finite size) are logged as warnings and the
// collider is skipped or clamped, never fatal.
#include "platform/navigation/navigation_geometry.h"

namespace sc {

class Engine;
class Log;

NavigationGeometry collectNavigationGeometry(const Engine& engine, Log& log);

}  // namespace sc
