#pragma once
// The argument of a runner "call" step: null (none), an int, a float, a bool, a string, or
// {"path": "Root/Child"} for an object (looked up when the call runs).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/event_list.h"

namespace sc {

class Engine;

// Checks the shape; `why` says what is wrong. `engine` null: object paths are not looked up.
std::optional<EventArg> eventArgFromJson(const nlohmann::json& j, std::string& why,
                                         Engine* engine = nullptr);

}  // namespace sc
