#include "frontend/ui_text_layout.h"

#include <algorithm>

namespace sc::frontend {

namespace {

// A word or a run of spaces of one run; breaks are separate tokens.
struct Token {
    std::size_t run;
    std::string text;
    bool space = false;
    bool newline = false;
};

std::vector<Token> tokenize(const std::vector<sc::TextRun>& runs) {
    std::vector<Token> out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({r, {}, false, true});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ' || s[i] == '\t';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space))
                ++j;
            // A word continuing the previous run's word (a colour change mid-word) stays glued:
            // the wrap only breaks at spaces.
            out.push_back({r, s.substr(i, j - i), space, false});
            i = j;
        }
    }
    return out;
}

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0;
    float size = 0;  // tallest run's pixel size
};

}  // namespace

std::vector<TextPiece> layoutText(const std::vector<sc::TextRun>& runs, const TextLayoutInput& in,
                                  const MeasureText& measure) {
    const std::vector<Token> tokens = tokenize(runs);
    auto pixelSize = [&](std::size_t run) {
        return std::max(1.0f, static_cast<float>(runs[run].size) * in.pixelsPerUnit);
    };

    std::vector<Line> lines(1);
    std::vector<float> widths;  // of the glued word's tokens, measured once
    // Words are glued across runs until a space: a "word" here is a group of tokens.
    std::size_t t = 0;
    while (t < tokens.size()) {
        const Token& tok = tokens[t];
        Line& line = lines.back();
        if (tok.newline) {
            if (line.size == 0) line.size = pixelSize(tok.run);
            lines.emplace_back();
            ++t;
            continue;
        }
        if (tok.space) {
            // Spaces at a line's start after a wrap vanish; elsewhere they take room.
            if (!line.pieces.empty()) {
                const float w = measure(runs[tok.run], pixelSize(tok.run), tok.text);
                line.pieces.push_back({tok.run, tok.text, line.width, 0, pixelSize(tok.run)});
                line.width += w;
            }
            ++t;
            continue;
        }
        // The glued word: consecutive non-space, non-newline tokens.
        std::size_t end = t;
        float wordWidth = 0;
        widths.clear();
        while (end < tokens.size() && !tokens[end].space && !tokens[end].newline) {
            widths.push_back(
                measure(runs[tokens[end].run], pixelSize(tokens[end].run), tokens[end].text));
            wordWidth += widths.back();
            ++end;
        }
        if (!line.pieces.empty() && line.width + wordWidth > in.width + 0.01f) {
            // Wrap: trailing spaces of the full line do not count toward its width.
            while (!line.pieces.empty() &&
                   line.pieces.back().text.find_first_not_of(" \t") == std::string::npos) {
                line.width = line.pieces.back().x;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        Line& target = lines.back();
        for (std::size_t k = t; k < end; ++k) {
            const float size = pixelSize(tokens[k].run);
            target.pieces.push_back({tokens[k].run, tokens[k].text, target.width, 0, size});
            target.width += widths[k - t];
            target.size = std::max(target.size, size);
        }
        t = end;
    }

    float total = 0;
    for (Line& line : lines) {
        if (line.size == 0)
            for (const TextPiece& p : line.pieces)
                line.size = std::max(line.size, p.size);
        if (line.size == 0 && !runs.empty()) line.size = pixelSize(0);
        total += lineHeightFor(line.size) * in.lineSpacing;
    }

    const int a = static_cast<int>(in.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? 0 : row == 1 ? (in.height - total) / 2 : in.height - total;
    std::vector<TextPiece> out;
    for (Line& line : lines) {
        const float h = lineHeightFor(line.size) * in.lineSpacing;
        const float x0 = column == 0   ? 0
                         : column == 1 ? (in.width - line.width) / 2
                                       : in.width - line.width;
        for (TextPiece& p : line.pieces) {
            if (p.text.find_first_not_of(" \t") == std::string::npos) continue;
            // Each piece sits on the line's baseline area: smaller runs drop to the bottom.
            p.x += x0;
            p.y = y + (lineHeightFor(line.size) - lineHeightFor(p.size)) +
                  (h - lineHeightFor(line.size)) / 2;
            out.push_back(std::move(p));
        }
        y += h;
    }
    return out;
}

}  // namespace sc::frontend
