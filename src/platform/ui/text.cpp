/*
 * Makes a base run from the label's colour, font style and size for the rich-text parser to vary;
 * with richText off the string passes through whole, tags included.
 */
#include "platform/ui/text.h"

namespace sc {

std::vector<TextRun> Text::runs() const {
    TextRun base;
    base.color = color;
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    base.size = fontSize;
    if (!richText) {
        // An empty label gives no runs, just as the parser does.
        if (text.empty()) return {};
        base.text = text;
        return {base};
    }
    return parseRichText(text, base);
}

std::string Text::plainText() const {
    return richText ? stripRichText(text) : text;
}

}  // namespace sc
