#pragma once
// Rows and grids: one scene-file entry that lays many copies of an object or prefab instance.
//
//   {"prefab": "props/Cone", "name": "Cone", "id": "road_05_cone",
//    "row": {"along": [[-4, 0, -30], [-4, 0, 30]], "count": 13}}
//   {"prefab": "patches/SandHole", "name": "Hole", "id": "road_05_hole",
//    "grid": {"origin": [-2, 0, 10], "columns": 3, "rows": 4, "step": [2, 2.5], "turn": 15}}
//
// The rest of the entry is the template, read once per copy. Copy k (1-based) is named
// "<name> k" and, when the template has an id, has the id "<id>_k". Its position is the laid
// point plus the template's (or the prefab root's) position; its rotation is the layout's turn
// applied over the template's.
//
// row:  "along": a polyline of [x, y, z] points (two or more); then either "count" copies spread
//       evenly from its first to its last point (one copy sits at the first point), or one copy
//       every "spacing" metres from the first point on. "face": true turns each copy's forward
//       (+z) along the line.
// grid: "origin", "columns" and "rows" (copies are numbered row by row), "step" [across, along]
//       in metres, and "turn" in degrees about the vertical axis through the origin.
// Both: "skip": [k, ...] leaves copies out; the others keep their numbers.
#include <vector>

#include <simdjson.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace sc::detail {

class LoadState;

struct Placement {
    int number = 1;  // 1-based, as in the copy's name
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// At most this many copies in one row or grid.
inline constexpr int kMaxLaidCopies = 5000;

// Read "row" or "grid" (the value of that key); false with the load's error set.
bool readRow(LoadState& s, simdjson::dom::element layout, std::vector<Placement>& out);
bool readGrid(LoadState& s, simdjson::dom::element layout, std::vector<Placement>& out);

}  // namespace sc::detail
