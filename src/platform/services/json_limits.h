#pragma once
// Bounds on what a file from outside may hold, checked once it is parsed: a hostile or damaged
// file (a save with a million entries, a services file with a million messages) is refused with
// the place it went past a bound instead of costing minutes and gigabytes.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sc {

struct JsonLimits {
    std::size_t maxItems = 1000;      // elements of any list
    std::size_t maxMembers = 1000;    // members of any object
    std::size_t maxTextBytes = 4096;  // any string and any member name
    std::size_t maxDepth = 32;        // lists and objects inside each other
};

// What goes past `limits` first, as "<JSON pointer>: <what>" ("/push/messages: more than 1000
// items"); nothing when `j` keeps within them.
std::optional<std::string> checkJsonLimits(const nlohmann::json& j, const JsonLimits& limits);

}  // namespace sc
