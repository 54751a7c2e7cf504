#include "platform/math/perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace sc {
namespace {

// A grid that spans negative and positive cells and lands off the lattice.
std::vector<float> sampleGrid() {
    std::vector<float> out;
    for (int j = 0; j < 150; ++j)
        for (int i = 0; i < 150; ++i)
            out.push_back(perlinNoise(-40.3f + i * 0.537f, -25.1f + j * 0.411f));
    return out;
}

TEST(Perlin, DeterministicRangeAndSpread) {
    std::vector<float> a = sampleGrid();
    perlinNoise(3.3f, 7.7f);  // no hidden state between calls
    EXPECT_EQ(a, sampleGrid());

    double sum = 0, sum2 = 0;
    for (float v : a) {
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 1.1f);
        sum += v;
        sum2 += double(v) * v;
    }
    double mean = sum / a.size();
    double stddev = std::sqrt(sum2 / a.size() - mean * mean);
    EXPECT_NEAR(mean, 0.5, 0.05);
    EXPECT_GT(stddev, 0.05);  // not constant
}

TEST(Perlin, VariesBetweenLatticePoints) {
    float first = perlinNoise(0.5f, 0.5f);
    bool varies = false;
    for (int i = 1; i < 10 && !varies; ++i)
        varies = perlinNoise(i + 0.5f, 0.5f) != first;
    EXPECT_TRUE(varies);
}

TEST(Perlin, ContinuousAcrossCellBorders) {
    // A wrong corner hash or floor bug shows up as a jump at integer coordinates.
    for (int k = -5; k <= 5; ++k)
        for (float y : {-3.7f, 0.25f, 12.6f}) {
            float kx = float(k);
            EXPECT_NEAR(perlinNoise(kx - 1e-3f, y), perlinNoise(kx + 1e-3f, y), 1e-2f)
                << k << " " << y;
            EXPECT_NEAR(perlinNoise(y, kx - 1e-3f), perlinNoise(y, kx + 1e-3f), 1e-2f)
                << k << " " << y;
        }
}

TEST(Perlin, HugeAndNonFiniteInputStaysInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float v : {1e12f, -3e9f, 2147483648.0f, inf, -inf, std::nanf("")}) {
        float n = perlinNoise(v, 0.3f);
        EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << v;
    }
}

}  // namespace
}  // namespace sc
