#pragma once
// A text label on a canvas. `text` is the raw string; with richText on, tags in it style parts
// of it (see rich_text.h): <color=#RRGGBB[AA]> or <color=red>, <b>, <i>, <size=N>. The front end
// draws runs(); the dump and tests read plainText().
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace sc {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    std::string font;  // resource name, empty for the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    void setText(std::string s) { text = std::move(s); }
    // The pieces to draw, each with its colour (the text's colour where no tag says otherwise),
    // style and size. Without richText the whole string is one run, tags and all.
    std::vector<TextRun> runs() const;
    // The shown characters: the text without its tags.
    std::string plainText() const;
};

}  // namespace sc
