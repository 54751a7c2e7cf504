/*
 * Walks a parsed JSON value depth first and stops at the first bound it passes. The path to the
 * current value travels down as a JSON pointer, so the message can name the place, and a problem
 * found below is handed straight up through the callers. A container's own size is tested before
 * its children are visited.
 */
#include "platform/services/json_limits.h"

#include "platform/services/json_pointer_token.h"

namespace sc {

namespace {

std::string escaped(const std::string& key) {
    std::string out;
    appendJsonPointerToken(out, key);
    return out;
}

// Depth-first; the recursion stops at maxDepth, so it stays shallow whatever the input.
std::optional<std::string> check(const nlohmann::json& j, const JsonLimits& limits,
                                 const std::string& at, std::size_t depth) {
    const std::string where = at.empty() ? "/" : at;
    if (j.is_string()) {
        if (j.get_ref<const std::string&>().size() > limits.maxTextBytes)
            return where + ": a text longer than " + std::to_string(limits.maxTextBytes) + " bytes";
        return std::nullopt;
    }
    if (!j.is_structured()) return std::nullopt;
    // Depth counts the containers around this one, so with a limit of 32 the 32nd nested list
    // (depth 31) passes and the 33rd is refused; plain values have returned already.
    if (depth >= limits.maxDepth)
        return where + ": nested deeper than " + std::to_string(limits.maxDepth);
    if (j.is_array()) {
        if (j.size() > limits.maxItems)
            return where + ": more than " + std::to_string(limits.maxItems) + " items";
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto bad = check(j[i], limits, at + "/" + std::to_string(i), depth + 1)) return bad;
        return std::nullopt;
    }
    if (j.size() > limits.maxMembers)
        return where + ": more than " + std::to_string(limits.maxMembers) + " members";
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Reported at the object holding it, which keeps the overlong name out of the message.
        if (it.key().size() > limits.maxTextBytes)
            return where + ": a member name longer than " + std::to_string(limits.maxTextBytes) +
                   " bytes";
        if (auto bad = check(it.value(), limits, at + "/" + escaped(it.key()), depth + 1))
            return bad;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkJsonLimits(const nlohmann::json& j, const JsonLimits& limits) {
    return check(j, limits, "", 0);
}

}  // namespace sc
