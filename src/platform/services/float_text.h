#pragma once
// Numbers as text, the same on every build: the shortest decimal that reads back as the same
// number. The standard library's floating to_chars/from_chars do this, but not every standard
// library has them (the WebAssembly build's libc++ does not); there a printf/strtod search gives
// the same values (its notation may differ: "0.0001" rather than "1e-04").
#include <optional>
#include <string>
#include <string_view>

namespace sc {

// Shortest text that reads back as the same double ("2.5", not "2.500000").
std::string shortestText(double value);
// Shortest text that reads back as the same float (0.1f gives "0.1").
std::string shortestText(float value);
// Fixed notation, the fewest fraction digits that read back as the same float ("100000", not
// "1e+05").
std::string fixedText(float value);
// The whole of `text` as a double; nullopt unless it is all one number.
std::optional<double> parseDouble(std::string_view text);

// The printf/strtod forms, used where the standard library lacks floating to_chars; public so
// the tests hold them to the same values on every build.
namespace portable {
std::string shortestText(double value);
std::string shortestText(float value);
std::string fixedText(float value);
std::optional<double> parseDouble(std::string_view text);
}  // namespace portable

}  // namespace sc
