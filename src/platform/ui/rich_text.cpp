/*
 * Splits a tagged label into styled runs, or strips it to its shown characters. Both go through
 * walk(), which scans once from left to right, keeps a stack of open tags and hands each shown
 * piece with its style to a callback, so the two agree on what counts as a tag. Text is handed
 * over only when a tag is accepted or the input ends; a rejected tag therefore just stays inside
 * the current piece.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace sc {

namespace {

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};
// The usual web names, as label authors write them.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", "00FFFF"},    {"black", "000000"},    {"blue", "0000FF"},      {"brown", "A52A2A"},
    {"cyan", "00FFFF"},    {"darkblue", "0000A0"}, {"fuchsia", "FF00FF"},   {"green", "008000"},
    {"gray", "808080"},    {"grey", "808080"},     {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
    {"magenta", "FF00FF"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
    {"orange", "FFA500"},  {"purple", "800080"},   {"red", "FF0000"},       {"silver", "C0C0C0"},
    {"teal", "008080"},    {"white", "FFFFFF"},    {"yellow", "FFFF00"},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from serving as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> parseColor(std::string_view v) {
    v = unquote(v);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // Counted without the '#', so a short form such as #F00 is refused and its tag shows as
        // typed.
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        return Color::fromHex(v);
    }
    const std::string name = lower(v);
    for (const auto& c : kNamedColors)
        if (c.name == name) return Color::fromHex(c.hex);
    return std::nullopt;
}

std::optional<int> parseSize(std::string_view v) {
    v = unquote(v);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole value must be a positive number: "20px" stops at the 'p', "0" is not positive, and
    // an overflowing number sets `ec`, so all three are refused.
    if (ec != std::errc{} || end != v.data() + v.size() || n <= 0) return std::nullopt;
    return n;
}

struct Style {
    Color color;
    bool bold = false, italic = false;
    int size = 14;
    bool operator==(const Style&) const = default;
};

// Walks `raw`, calling text(piece, style) for every shown piece in order.
template <class OnText>
void walk(std::string_view raw, Style style, OnText&& text) {
    // Each entry holds the complete style to return to, so closing a tag needs no knowledge of
    // what it changed.
    std::vector<std::pair<std::string, Style>> open;  // tag name, style before it
    // Kept apart from the running style so that nested colours do not fade twice: at a label alpha
    // of 0.5, an opaque colour inside a half-transparent one gets 0.5, not 0.25.
    const float baseAlpha = style.color.a;
    std::size_t i = 0, pieceStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > pieceStart) text(raw.substr(pieceStart, end - pieceStart), style);
    };
    while (i < raw.size()) {
        if (raw[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = raw.find('>', i + 1);
        if (close == std::string_view::npos) break;  // the rest is literal
        const std::string_view tag = raw.substr(i + 1, close - i - 1);
        bool known = false;
        Style next = style;
        std::string name;
        if (!tag.empty() && tag.front() == '/') {
            name = lower(tag.substr(1));
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the closing tag does not
            // match "i", so it is shown and both styles run on to the end.
            if (!open.empty() && open.back().first == name) {
                flush(i);
                style = open.back().second;
                open.pop_back();
                i = pieceStart = close + 1;
                continue;
            }
        } else {
            const std::size_t eq = tag.find('=');
            // Without a '=', `eq` is npos and substr takes the whole tag as the name.
            name = lower(tag.substr(0, eq));
            const bool hasValue = eq != std::string_view::npos;
            const std::string_view value = hasValue ? tag.substr(eq + 1) : std::string_view{};
            if (name == "b" && !hasValue) {
                next.bold = known = true;
            } else if (name == "i" && !hasValue) {
                next.italic = known = true;
            } else if (name == "color" && hasValue) {
                if (auto c = parseColor(value)) {
                    next.color = *c;
                    next.color.a *= baseAlpha;  // the label's own alpha fades tagged runs too
                    known = true;
                }
            } else if (name == "size" && hasValue) {
                if (auto n = parseSize(value)) {
                    next.size = *n;
                    known = true;
                }
            }
        }
        if (!known) {  // shown as typed; scanning resumes after the '<'
            // Skipping one character rather than the whole tag lets a real tag inside be found: "a
            // <<b>c" first rejects "<b", then accepts "b", giving a plain "a <" and a bold "c".
            ++i;
            continue;
        }
        // The text before the tag must go out before `style` changes, or it would take on the new
        // look.
        flush(i);
        open.emplace_back(std::move(name), style);
        style = next;
        i = pieceStart = close + 1;
    }
    flush(raw.size());
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view raw, const TextRun& base) {
    std::vector<TextRun> runs;
    walk(raw, Style{base.color, base.bold, base.italic, base.size},
         [&](std::string_view piece, const Style& s) {
             // Joins pieces that a tag split without a change of style: "a<b></b>c" arrives as "a"
             // and "c" and becomes the single run "ac".
             if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold &&
                 runs.back().italic == s.italic && runs.back().size == s.size) {
                 runs.back().text += piece;
                 return;
             }
             runs.push_back(TextRun{std::string(piece), s.color, s.bold, s.italic, s.size});
         });
    return runs;
}

std::string stripRichText(std::string_view raw) {
    std::string out;
    // A default style will do, since whether a tag is accepted never depends on the current style.
    walk(raw, Style{}, [&](std::string_view piece, const Style&) { out += piece; });
    return out;
}

}  // namespace sc
