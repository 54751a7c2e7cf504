#pragma once
// The shown part of a filled image (image.h's fill rules) as a polygon in the image's unit
// square: (0, 0) bottom-left, (1, 1) top-right. Horizontal and vertical fills are a rectangle;
// radial fills are the square cut by a sector around the fill's centre (the middle, the middle
// of the origin edge, or the origin corner), listed centre first, so a triangle fan from the
// first point covers exactly the shown part (the square is star-shaped about any of its points).
#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/image.h"

namespace sc::frontend {

// Empty when nothing shows (amount 0); the whole square (4 corners) when amount is 1.
std::vector<sc::Vector2> fillPolygon(sc::FillMethod method, int origin, bool clockwise,
                                     float amount);
// Area of a simple polygon (shoelace), for tests and callers that skip empty pieces.
float polygonArea(const std::vector<sc::Vector2>& points);

}  // namespace sc::frontend
