/*
 * Checks number formatting and parsing by running the default functions and their portable
 * counterparts over the same values. Text is judged in two ways: by reading it back and comparing
 * the number, and by comparing it with the exact characters expected. Parsing is tested mostly on
 * input it has to refuse.
 */
#include "platform/services/float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace sc {
namespace {

// Both forms must give numbers that read back exactly, on every build: the portable one is what
// the WebAssembly build uses, so it is held to the same values here.
TEST(FloatText, ShortestTextReadsBackAsTheSameNumber) {
    // Includes the extremes: the largest double, the smallest normal one and 5e-324, the smallest
    // above zero.
    const double doubles[] = {0.0,     -0.0,    0.1,     2.5,     100000, 1e-7,
                              1.0 / 3, 123.456, DBL_MAX, DBL_MIN, 5e-324, -9.75e15};
    for (double d : doubles) {
        for (const std::string& text : {shortestText(d), portable::shortestText(d)}) {
            SCOPED_TRACE(text);
            auto back = parseDouble(text);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, d);
            // -0.0 compares equal to 0.0, so the sign needs its own check.
            EXPECT_EQ(std::signbit(*back), std::signbit(d));
        }
    }
    const float floats[] = {0.1f, 2.5f, 1e-3f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -7.25f};
    for (float f : floats)
        for (const std::string& text : {shortestText(f), portable::shortestText(f)}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), f);
        }
}

TEST(FloatText, ShortIsShort) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{2.5, "2.5"}, Case{0.1, "0.1"}, Case{-3, "-3"}, Case{1e21, "1e+21"}}) {
        EXPECT_EQ(shortestText(c.value), c.text);
        EXPECT_EQ(portable::shortestText(c.value), c.text);
    }
    EXPECT_EQ(shortestText(0.1f), "0.1");
    // Digits must be counted for a float. Widened to double first, 0.1f would need
    // 0.10000000149011612 to read back.
    EXPECT_EQ(portable::shortestText(0.1f), "0.1");
}

TEST(FloatText, FixedTextHasNoExponentAndFewestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 100000 is the telling case: its shortest form may be 1e+05, which fixed text must not use.
    for (const Case& c : {Case{100000.0f, "100000"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"},
                          Case{-0.0f, "-0"}, Case{0, "0"}, Case{1500.0f, "1500"}}) {
        EXPECT_EQ(fixedText(c.value), c.text);
        EXPECT_EQ(portable::fixedText(c.value), c.text);
    }
    // The tiniest float still reads back (45 fraction digits).
    EXPECT_EQ(std::strtof(portable::fixedText(1e-45f).c_str(), nullptr), 1e-45f);
}

TEST(FloatText, ParseDoubleTakesOnlyAWholeNumber) {
    for (auto* parse : {&parseDouble, &portable::parseDouble}) {
        EXPECT_EQ(parse("2.5"), 2.5);
        EXPECT_EQ(parse("-1e3"), -1000.0);
        // strtod would skip the leading space, accept "+1" and "0x10", and stop early in "1x" and
        // "1e"; each of these must fail here.
        for (const char* bad : {"", " 1", "1 ", "1x", "x", "+1", "0x10", "1e"}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(parse(bad));
        }
    }
}

}  // namespace
}  // namespace sc
