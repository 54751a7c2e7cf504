#pragma once
// One key as a JSON pointer token (RFC 6901): "~" is written "~0" and "/" is written "~1", so
// error messages name the place in a file unambiguously whatever its keys hold.
#include <string>
#include <string_view>

namespace sc {

void appendJsonPointerToken(std::string& out, std::string_view key);

}  // namespace sc
