/*
 * Computes repeatable 2D gradient noise from a fixed byte table, with no mutable state.
 * perlinNoise splits the point into a lattice cell and a fraction within it, hashes the cell's
 * four corners through the table, and evaluates each corner's gradient at the point's offset from
 * that corner. The eased fractions blend the four results, which are then shifted to centre on
 * 0.5. The pattern repeats every 256 units on both axes.
 */
#include "platform/math/perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace sc {

namespace {

// Ken Perlin's reference permutation, so terrain looks the same as in the original noise papers.
constexpr std::array<std::uint8_t, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// With 256 entries and 256 possible values, finding no duplicate also proves that none is missing.
constexpr bool isPermutation(const std::array<std::uint8_t, 256>& p) {
    std::array<bool, 256> seen{};
    for (std::uint8_t v : p) {
        if (seen[v]) return false;
        seen[v] = true;
    }
    return true;
}
static_assert(isPermutation(kPerm), "noise table must hold every byte exactly once");

// The mask wraps sums past the table's end: xi + 1 = 256 reads entry 0, so cell 255 joins cell 0
// without a seam.
int hash(int i) {
    return kPerm[static_cast<unsigned>(i) & 255u];
}

// Has zero first and second derivatives at 0 and 1, so neighbouring cells meet without a visible
// crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Eight gradients: axes and diagonals. With these the raw noise stays within -1..1.
float grad(int h, float x, float y) {
    switch (h & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice cell index wrapped to the table size. Done in double so that huge coordinates never
// overflow an int conversion.
int cell(double floored) {
    // Floor keeps negatives in 0..255, where truncation would not: -1 gives -1 + 256 = 255.
    return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0));
}

}  // namespace

float perlinNoise(float x, float y) {
    // Non-finite input has no cell; answer with the mid value instead of garbage.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(static_cast<double>(x));
    double fy = std::floor(static_cast<double>(y));
    int xi = cell(fx) & 255;
    int yi = cell(fy) & 255;
    // Rounding to float can give exactly 1 for a tiny negative x; the blend then lands wholly on
    // the right-hand corners, so the result stays continuous.
    float xf = static_cast<float>(static_cast<double>(x) - fx);
    float yf = static_cast<float>(static_cast<double>(y) - fy);
    float u = fade(xf);
    float v = fade(yf);

    int aa = hash(hash(xi) + yi);
    int ab = hash(hash(xi) + yi + 1);
    int ba = hash(hash(xi + 1) + yi);
    int bb = hash(hash(xi + 1) + yi + 1);

    float x1 = lerp(grad(aa, xf, yf), grad(ba, xf - 1.0f, yf), u);
    float x2 = lerp(grad(ab, xf, yf - 1.0f), grad(bb, xf - 1.0f, yf - 1.0f), u);
    float n = lerp(x1, x2, v);
    // At whole coordinates the offset and both weights are 0, so n is 0 and the result is 0.5.
    return (n + 1.0f) * 0.5f;
}

}  // namespace sc
