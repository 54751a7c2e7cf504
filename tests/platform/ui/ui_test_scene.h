#pragma once
// What the user-interface tests share: the UI types registered before any test makes an App, a
// component that logs the clicks that reach it, and small builders for canvas scenes.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/ui_types.h"

namespace sc::testing {

// The target of the buttons' scene-bound calls.
class ClickLog : public Component {
public:
    int hits = 0;
    void Hit() {
        ++hits;
        engine().log().info("hit " + object().name());
    }
};

inline const bool kUiTestTypes = [] {
    App::addTypeRegistration(&registerUiTypes);
    App::addTypeRegistration(
        [] { TypeRegistry::instance().component<ClickLog>("ClickLog").op("Hit", &ClickLog::Hit); });
    return true;
}();

namespace ui {

using nlohmann::json;

// A list argument: a braced list of one value is that value under clang (a list under GCC).
inline json listOf(json j) {
    return j.is_array() ? j : json::array({std::move(j)});
}

inline json object(const std::string& name, json components, json children = json::array()) {
    return {{"name", name},
            {"id", name},
            {"components", listOf(components)},
            {"children", listOf(children)}};
}
// A rect of the whole parent.
inline json stretch() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}
// A rect placed from the parent's bottom-left corner.
inline json box(float x, float y, float w, float h) {
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},         {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
inline json image() {
    return {{"type", "Image"}};
}
// A button whose scene-bound call logs on the ClickLog of the object `id`.
inline json button(const std::string& id, bool interactable = true) {
    return {{"type", "Button"},
            {"interactable", interactable},
            {"onClick", {{{"target", {{"ref", id}}}, {"component", "ClickLog"}, {"op", "Hit"}}}}};
}
inline json clickLog() {
    return {{"type", "ClickLog"}};
}
inline json canvas(const std::string& name, json children, int sortingOrder = 0,
                   json extra = json::array()) {
    json components = json::array({json{{"type", "Canvas"}, {"sortingOrder", sortingOrder}}});
    for (auto& c : listOf(extra))
        components.push_back(c);
    return object(name, components, listOf(children));
}
inline std::string scene(json roots) {
    return json{{"objects", listOf(roots)}}.dump();
}

}  // namespace ui

}  // namespace sc::testing
