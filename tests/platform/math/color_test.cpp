/*
 * Checks reading and writing colors as hex text, and blending between two colors.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sc {
namespace {

TEST(ColorHex, ParsesBothLengthsWithOrWithoutHash) {
    // 80 in hex is 128, so that channel is 128 / 255. With six digits the alpha is 1.
    EXPECT_EQ(Color::fromHex("#FF8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(Color::fromHex("ff800080"), Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(Color::fromHex("#aBcDeF"), Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1));
}

TEST(ColorHex, RejectsMalformedInput) {
    // After at most one '#' there must be exactly six or eight hex digits. The signs, spaces and
    // 0x prefix are here because common number parsers accept them.
    for (const char* bad : {"", "#", "#FFF", "#FF000", "#FF00000", "#FF0000FF00", "#GG0000",
                            " #FF0000", "#FF0000 ", "##FF0000", "#FF 000", "0xFF0000", "#-F0000"})
        EXPECT_FALSE(Color::fromHex(bad).has_value()) << '"' << bad << '"';
}

TEST(ColorHex, WritesClampedUppercaseAndRoundTrips) {
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toHex(), "#FF8000FF");
    // 2 is clamped to FF, while -1 and NaN both become 00. The alpha of 0.5 is 127.5 of 255 and
    // rounds up to 80.
    EXPECT_EQ(Color(2, -1, NAN, 0.5f).toHex(), "#FF000080");
    Color c{0x12 / 255.0f, 0xAB / 255.0f, 0xFE / 255.0f, 0x07 / 255.0f};
    EXPECT_EQ(c.toHex(), "#12ABFE07");
    EXPECT_EQ(Color::fromHex(c.toHex()), c);
}

TEST(ColorLerp, ClampsT) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // t is held to 0 to 1, so 3 gives the end color and -1 the start color.
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::red(), -1), Color::clear());
}

}  // namespace
}  // namespace sc
