/*
 * Checks how tagged text is split into styled runs and how the tags are stripped for plain
 * display. A table gives raw strings with the runs and plain text they should produce, and one
 * parameterised test puts each through both parseRichText and stripRichText. The two functions
 * must agree on what counts as a tag, which another test checks for each cut of a tagged string.
 * The last test goes through a label, whose own style is the base that the tags change.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"

namespace {

using sc::Color;
using sc::TextRun;

// What one parsed run should look like. Colour is compared as text, so a failure prints a readable
// value. The default size has to equal that of a default TextRun, because the table test changes
// just the colour of its base.
struct Piece {
    std::string text;
    std::string hex;  // colour as #RRGGBBAA
    bool bold = false;
    int size = 14;
};

struct RichCase {
    const char* name;
    std::string raw;
    std::string plain;
    std::vector<Piece> runs;
};

// Short names for the colours in the table. They carry the alpha digits because toHex() is
// compared with all eight.
const std::string W = "#FFFFFFFF", R = "#FF0000FF", B = "#0000FFFF";

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, RunsAndPlainText) {
    const RichCase& c = GetParam();
    TextRun base;
    base.color = Color::white();
    EXPECT_EQ(sc::stripRichText(c.raw), c.plain);
    auto runs = sc::parseRichText(c.raw, base);
    // The loop indexes both lists with one counter, so a different number of runs must end the
    // test first.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].color.toHex(), c.runs[i].hex);
        EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        EXPECT_EQ(runs[i].size, c.runs[i].size);
    }
}

// Nested shows that closing a tag goes back to the style around it: a is red, b is blue, and c is
// red again. In MismatchedClose the </b> has no open partner, so it stays as red text, and the
// </color> after it still closes. Empty text gives no runs at all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        RichCase{"Plain", "no tags", "no tags", {{"no tags", W}}}, RichCase{"Empty", "", "", {}},
        RichCase{"HexColour",
                 "a <color=#FF0000>red</color> b",
                 "a red b",
                 {{"a ", W}, {"red", R}, {" b", W}}},
        RichCase{"NamedColourAnyCase", "<color=Blue>x</color>", "x", {{"x", B}}},
        RichCase{"HexWithAlpha", "<color=#00FF0080>x</color>", "x", {{"x", "#00FF0080"}}},
        RichCase{"Nested",
                 "<color=red>a<color=blue>b</color>c</color>",
                 "abc",
                 {{"a", R}, {"b", B}, {"c", R}}},
        RichCase{"BoldAndSize",
                 "<b>big <size=30>bold</size></b>",
                 "big bold",
                 {{"big ", W, true}, {"bold", W, true, 30}}},
        RichCase{"UnclosedTagClosesAtEnd",
                 "left <color=red>tail",
                 "left tail",
                 {{"left ", W}, {"tail", R}}},
        // Malformed tags are shown as typed.
        RichCase{"BadHex",
                 "<color=#GG0000>x</color>",
                 "<color=#GG0000>x</color>",
                 {{"<color=#GG0000>x</color>", W}}},
        RichCase{"UnknownName", "<color=blurple>x", "<color=blurple>x", {{"<color=blurple>x", W}}},
        RichCase{"LessThan", "a < b > c", "a < b > c", {{"a < b > c", W}}},
        RichCase{"NoClosingBracket", "<3 <color=red", "<3 <color=red", {{"<3 <color=red", W}}},
        RichCase{
            "StrayClose", "stray </color> tag", "stray </color> tag", {{"stray </color> tag", W}}},
        RichCase{"MismatchedClose", "<color=red>a</b></color>", "a</b>", {{"a</b>", R}}},
        RichCase{"BadSize", "<size=-3>x</size>", "<size=-3>x</size>", {{"<size=-3>x</size>", W}}},
        RichCase{"EmptyTag", "<>x", "<>x", {{"<>x", W}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, EveryPrefixOfATaggedStringParsesToItsShownCharacters) {
    // Cut strings are what a typewriter effect feeds a label: half tags must never break it.
    const std::string raw = "<b>Go <color=#FFAA00>to</color> <size=20><i>the</i></size> pit</b>!";
    // The upper bound is included so that the whole string is tried too. At n = 2 the cut is "<b",
    // which has no closing bracket and is shown as typed; at n = 4 it is "<b>G", an unclosed tag
    // that leaves just G.
    for (std::size_t n = 0; n <= raw.size(); ++n) {
        const std::string cut = raw.substr(0, n);
        std::string joined;
        for (const TextRun& run : sc::parseRichText(cut, TextRun{}))
            joined += run.text;
        EXPECT_EQ(joined, sc::stripRichText(cut)) << cut;
        // Parsing may drop characters but must not add any.
        EXPECT_LE(joined.size(), cut.size());
    }
}

// The label is made on its own, with no scene or object, so runs() and plainText() have to work
// from its fields alone. The red tag replaces the green but keeps the label's alpha: (0, 1, 0,
// 0.5) becomes (1, 0, 0, 0.5), so fading a label fades its tagged words as well.
TEST(RichText, LabelStyleIsTheBaseAndItsAlphaFadesTaggedRuns) {
    sc::Text label;
    label.text = "<color=red>warn</color> ok";
    label.color = Color(0, 1, 0, 0.5f);
    label.fontSize = 22;
    label.fontStyle = sc::FontStyle::Italic;
    auto runs = label.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(runs[1].color, label.color);
    // Italic comes from the label's font style here, as the text has no tag for it, and a colour
    // tag must not reset it.
    EXPECT_TRUE(runs[0].italic && runs[1].italic);
    EXPECT_EQ(runs[1].size, 22);
    EXPECT_EQ(label.plainText(), "warn ok");

    label.richText = false;  // tags are then just characters
    EXPECT_EQ(label.plainText(), label.text);
    // Text that gave two runs before now gives one, so the switch takes effect on the next call to
    // runs().
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.runs()[0].text, label.text);
}

}  // namespace
