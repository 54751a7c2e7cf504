/*
 * Turns one JSON value into an event argument, testing the JSON type in turn and leaving a reason
 * in `why` when no shape fits.
 */
#include "tools/event_arg_json.h"

#include "platform/scene/engine.h"

namespace sc {

std::optional<EventArg> eventArgFromJson(const nlohmann::json& j, std::string& why,
                                         Engine* engine) {
    if (j.is_null()) return EventArg{};
    if (j.is_boolean()) return EventArg{j.get<bool>()};
    if (j.is_number_integer()) {
        // Read wide first, so that a value such as 3000000000 is refused and not cut down to an
        // int.
        auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) {
            why = "integer out of range";
            return std::nullopt;
        }
        return EventArg{static_cast<int>(v)};
    }
    if (j.is_number_float()) return EventArg{j.get<float>()};
    if (j.is_string()) return EventArg{j.get<std::string>()};
    if (j.is_object() && j.size() == 1 && j.contains("path") && j["path"].is_string()) {
        if (!engine) return EventArg{Handle<SceneObject>{}};
        SceneObject* o = engine->find(j["path"].get<std::string>());
        // An object that is not found gives an empty handle, not an error.
        return EventArg{o ? o->handle() : Handle<SceneObject>{}};
    }
    why = "expected null, a number, a bool, a string or {\"path\": ...}";
    return std::nullopt;
}

}  // namespace sc
