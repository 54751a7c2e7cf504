#include "platform/services/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// libc++ declares the floating overloads deleted where it lacks them, so a feature test of
// the library version is the only way to tell.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define SC_FLOAT_TO_CHARS 0
#else
#define SC_FLOAT_TO_CHARS 1
#endif

namespace sc {

namespace portable {

namespace {

// Special values read the same way in both forms.
std::optional<std::string> special(double value) {
    if (std::isnan(value)) return std::string(std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return std::string(value < 0 ? "-inf" : "inf");
    return std::nullopt;
}

template <typename T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant (or, for fixed, fraction) digits whose text reads back as `value`.
template <typename T>
std::string search(T value, const char* format, int maxDigits, int firstDigits) {
    if (auto s = special(value)) return *s;
    char buf[512];  // fixed notation of the largest double has 309 digits
    for (int digits = firstDigits; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, format, digits, static_cast<double>(value));
        if (readBack<T>(buf) == value) return buf;
    }
    return buf;
}

}  // namespace

std::string shortestText(double value) {
    return search(value, "%.*g", 17, 1);
}

std::string shortestText(float value) {
    return search(value, "%.*g", 9, 1);
}

std::string fixedText(float value) {
    // Tiny floats need up to 45 fraction digits before they read back.
    return search(value, "%.*f", 50, 0);
}

std::optional<double> parseDouble(std::string_view text) {
    // strtod wants a terminated string and accepts leading spaces, hex and "inf": keep to the
    // forms from_chars reads.
    if (text.empty() || text.size() > 400) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    if (text[0] == '+') return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return d;
}

}  // namespace portable

#if SC_FLOAT_TO_CHARS

namespace {
template <typename T, typename... Format>
std::string viaToChars(T value, Format... format) {
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format...);
    return ec == std::errc() ? std::string(buf, end) : portable::shortestText(value);
}
}  // namespace

std::string shortestText(double value) {
    return viaToChars(value);
}
std::string shortestText(float value) {
    return viaToChars(value);
}
std::string fixedText(float value) {
    return viaToChars(value, std::chars_format::fixed);
}
std::optional<double> parseDouble(std::string_view text) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return d;
}

#else

std::string shortestText(double value) {
    return portable::shortestText(value);
}
std::string shortestText(float value) {
    return portable::shortestText(value);
}
std::string fixedText(float value) {
    return portable::fixedText(value);
}
std::optional<double> parseDouble(std::string_view text) {
    return portable::parseDouble(text);
}

#endif

}  // namespace sc
