/*
 * Reads a "row" or "grid" value and turns it into numbered placements, leaving the making of
 * objects to the caller. Both readers take the keys in whatever order they come, check after the
 * loop that the needed ones were there, and then compute the positions. The limit on copies and
 * the skip numbers are checked before the first placement is added, so a failed read leaves the
 * output list as it was. A failure records its message in the shared LoadState and returns false.
 */
#include "platform/data/layout.h"

#include <cmath>
#include <string>

#include "platform/data/field_codec.h"
#include "platform/data/load_state.h"
#include "platform/data/value_reader.h"

namespace sc::detail {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

namespace {

bool readNumber(LoadState& s, element v, float& out) {
    return readValue(s, FieldCodec<float>::type(), v, &out);
}

bool readPoint(LoadState& s, element v, Vector3& out) {
    return readValue(s, FieldCodec<Vector3>::type(), v, &out);
}

bool readCount(LoadState& s, element v, int& out, int least) {
    if (!readInt(s, v, out)) return false;
    // Both ends are allowed: with a least of 1, the values 1 and 5000 pass while 0 and 5001 fail.
    if (out < least || out > kMaxLaidCopies)
        return s.fail("needs a whole number from " + std::to_string(least) + " to " +
                      std::to_string(kMaxLaidCopies) + ", not " + std::to_string(out));
    return true;
}

// "skip": copy numbers to leave out.
bool readSkip(LoadState& s, element v, std::vector<int>& out) {
    array a;
    if (!readArray(s, v, a)) return false;
    std::size_t i = 0;
    for (element e : a) {
        PathScope at(s.path, i++);
        int k;
        if (!readCount(s, e, k, 1)) return false;
        out.push_back(k);
    }
    return true;
}

void keep(std::vector<Placement>& out, const std::vector<int>& skip, Placement p) {
    // Only the skipped copy is dropped. With skip [2] and three copies, the list holds numbers 1
    // and 3, so names and ids built from the numbers don't shift.
    for (int k : skip)
        if (k == p.number) return;
    out.push_back(p);
}

bool checkSkip(LoadState& s, const std::vector<int>& skip, int copies) {
    // Runs once the number of copies is known, which for a row with "spacing" is after its length
    // is measured. The lower bound was already checked by readSkip.
    for (int k : skip)
        if (k > copies)
            return s.fail("\"skip\" names copy " + std::to_string(k) + " of " +
                          std::to_string(copies));
    return true;
}

// The turn about the vertical axis that points forward (+z) along `d`.
Quaternion facing(Vector3 d) {
    // With x as the first argument the angle is measured from +z: (0, 0, 1) gives no turn and (1,
    // 0, 0) a quarter turn towards +x.
    const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
    return Quaternion::euler(0, yaw, 0);
}

}  // namespace

bool readRow(LoadState& s, element layout, std::vector<Placement>& out) {
    object o;
    if (!readObject(s, layout, o)) return false;
    std::vector<Vector3> line;
    int count = 0;
    float spacing = 0;
    bool face = false, haveAlong = false, haveCount = false, haveSpacing = false;
    std::vector<int> skip;
    for (auto [key, value] : o) {
        PathScope at(s.path, key);
        if (key == "along") {
            array a;
            if (!readArray(s, value, a)) return false;
            std::size_t i = 0;
            for (element e : a) {
                PathScope p(s.path, i++);
                Vector3 v;
                if (!readPoint(s, e, v)) return false;
                line.push_back(v);
            }
            if (line.size() < 2) return s.fail("a row needs two or more points");
            haveAlong = true;
        } else if (key == "count") {
            if (!readCount(s, value, count, 1)) return false;
            haveCount = true;
        } else if (key == "spacing") {
            if (!readNumber(s, value, spacing)) return false;
            // Spacing is a divisor below, so zero and negative values must stop here. The negated
            // test also refuses a NaN.
            if (!(spacing > 0.01f)) return s.fail("the spacing must be more than 0.01 m");
            haveSpacing = true;
        } else if (key == "face") {
            if (!readBool(s, value, face)) return false;
        } else if (key == "skip") {
            if (!readSkip(s, value, skip)) return false;
        } else {
            return s.fail("unknown key '" + std::string(key) +
                          "' (along, count, spacing, face, skip)");
        }
    }
    if (!haveAlong) return s.fail("a row needs \"along\": its points");
    // Equal flags mean that both keys were given or neither was; exactly one may decide the number
    // of copies.
    if (haveCount == haveSpacing) return s.fail("a row needs either \"count\" or \"spacing\"");

    std::vector<float> at(line.size(), 0.f);  // distance along the line to each point
    for (std::size_t i = 1; i < line.size(); ++i)
        at[i] = at[i - 1] + Vector3::distance(line[i - 1], line[i]);
    const float length = at.back();
    if (haveSpacing) {
        // A 60 m line with spacing 5 gives floor(12.0001) + 1 = 13 copies, counting the one at the
        // start. The small addend keeps the last copy when rounding puts the quotient just under a
        // whole number. The limit is tested before the cast, as a double too large for int can't
        // be converted.
        const double copies = std::floor(length / spacing + 1e-4) + 1;
        if (copies > kMaxLaidCopies)
            return s.fail("the spacing lays more than " + std::to_string(kMaxLaidCopies) +
                          " copies");
        count = static_cast<int>(copies);
    } else {
        // Thirteen copies have twelve gaps, so 60 m gives a spacing of 5. A single copy has no gap
        // and would divide by zero.
        spacing = count > 1 ? length / static_cast<float>(count - 1) : 0.f;
    }
    if (!checkSkip(s, skip, count)) return false;
    std::size_t seg = 0;
    for (int k = 0; k < count; ++k) {
        // Rounding could put the last copy slightly past the end, so the distance is capped at the
        // length.
        const float d = std::min(length, spacing * static_cast<float>(k));
        // Distances grow with k, so seg moves forward only. For points at 0, 10 and 30 m, a copy
        // at 15 m lands in the second segment with t = 5 / 20 = 0.25. The bound keeps seg + 1 a
        // valid index.
        while (seg + 2 < line.size() && at[seg + 1] < d)
            ++seg;
        const float span = at[seg + 1] - at[seg];
        // Two equal points make a segment of no length; the copy then sits on its first point.
        const float t = span > 0 ? (d - at[seg]) / span : 0.f;
        Placement p;
        p.number = k + 1;
        p.position = Vector3::lerpUnclamped(line[seg], line[seg + 1], t);
        if (face) {
            Vector3 dir = line[seg + 1] - line[seg];
            dir.y = 0;
            // A vertical segment has no heading once y is dropped, so the copy keeps the identity
            // rotation.
            if (dir.magnitude() > 1e-6f) p.rotation = facing(dir);
        }
        keep(out, skip, p);
    }
    return true;
}

bool readGrid(LoadState& s, element layout, std::vector<Placement>& out) {
    object o;
    if (!readObject(s, layout, o)) return false;
    Vector3 origin;
    Vector2 step;
    int columns = 0, rows = 0;
    float turn = 0;
    bool haveOrigin = false, haveColumns = false, haveRows = false, haveStep = false;
    std::vector<int> skip;
    for (auto [key, value] : o) {
        PathScope at(s.path, key);
        if (key == "origin") {
            if (!readPoint(s, value, origin)) return false;
            haveOrigin = true;
        } else if (key == "columns") {
            if (!readCount(s, value, columns, 1)) return false;
            haveColumns = true;
        } else if (key == "rows") {
            if (!readCount(s, value, rows, 1)) return false;
            haveRows = true;
        } else if (key == "step") {
            if (!readValue(s, FieldCodec<Vector2>::type(), value, &step)) return false;
            haveStep = true;
        } else if (key == "turn") {
            if (!readNumber(s, value, turn)) return false;
        } else if (key == "skip") {
            if (!readSkip(s, value, skip)) return false;
        } else {
            return s.fail("unknown key '" + std::string(key) +
                          "' (origin, columns, rows, step, turn, skip)");
        }
    }
    if (!haveOrigin || !haveColumns || !haveRows || !haveStep)
        return s.fail("a grid needs \"origin\", \"columns\", \"rows\" and \"step\"");
    // Each side may be up to 5000 alone, so their product needs its own check. It is at most 25
    // million, which an int also holds in the lines below.
    if (static_cast<long>(columns) * rows > kMaxLaidCopies)
        return s.fail("a grid of more than " + std::to_string(kMaxLaidCopies) + " copies");
    if (!checkSkip(s, skip, columns * rows)) return false;
    const Quaternion r = Quaternion::euler(0, turn, 0);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            Placement p;
            // Numbers run along the columns first: with 3 columns, row 1 and column 2 (both from
            // 0) give 1 * 3 + 2 + 1 = 6.
            p.number = row * columns + col + 1;
            // The offset is turned before the origin is added, so the grid pivots on its first
            // copy. Step's y is used along z.
            p.position = origin + r * Vector3{step.x * static_cast<float>(col), 0,
                                              step.y * static_cast<float>(row)};
            p.rotation = r;
            keep(out, skip, p);
        }
    return true;
}

}  // namespace sc::detail
