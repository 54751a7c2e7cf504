#pragma once
// Rich-text tags in a label's string:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>
//   <b>..</b>  <i>..</i>  <size=N>..</size>
// Tags nest. Colour names are the usual web ones (red, green = #008000, lime, blue, yellow,
// orange, grey/gray, ... the table is in rich_text.cpp), any case. A tag's colour is multiplied
// by the label's alpha, so fading the label fades its coloured parts too. Anything that is not a
// well-formed known tag (an unknown name, a bad colour, an unmatched closing tag, a '<' with no
// '>') is shown literally; tags still open at the end simply close there. Parsing never fails.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace sc {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

// Runs of `raw` styled from `base` (its text is ignored); neighbouring runs differ in style.
std::vector<TextRun> parseRichText(std::string_view raw, const TextRun& base);
// The shown characters of `raw`.
std::string stripRichText(std::string_view raw);

}  // namespace sc
