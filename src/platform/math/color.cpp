/*
 * Blends colours and converts them to and from hex text. Printing clamps and rounds to bytes, so
 * values outside 0..1 do not survive a round trip.
 */
#include "platform/math/color.h"

#include <array>
#include <cmath>

#include "platform/math/mathf.h"

namespace sc {

namespace {

// Returns -1 for a character that is no hex digit, which fromHex turns into nullopt.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int toByte(float v) {
    // NaN fails both comparisons and maps to 0 rather than reaching lround.
    float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    // Rounds to nearest: 0.5 gives 127.5, which becomes 128.
    return static_cast<int>(std::lround(c * 255.0f));
}

}  // namespace

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::array<float, 4> c{1, 1, 1, 1};
    // Each digit pair fills one component, so six digits leave alpha at its initial 1. "80" gives
    // 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = hexDigit(hex[2 * i]);
        int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::string Color::toHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {r, g, b, a}) {
        int byte = toByte(v);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

}  // namespace sc
