/*
 * Holds an RGBA colour as four floats, with constants, blending and hex conversion. Construction
 * does not clamp, so values outside 0..1 are kept until toHex limits them.
 */
#pragma once
// Linear RGBA colour, components 0..1.
#include <optional>
#include <string>
#include <string_view>

namespace sc {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares floats exactly, so a colour that went through hex rounding may differ from its
    // source.
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not (1, 1, 0): toHex gives "#FFEB04FF".
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color lerp(Color a, Color b, float t);  // t clamped

    // "#RRGGBB" or "#RRGGBBAA" (also without '#'); nullopt when malformed.
    static std::optional<Color> fromHex(std::string_view hex);
    std::string toHex() const;  // "#RRGGBBAA"
};

}  // namespace sc
