#pragma once
// Small builders for canvas scenes in the front end's UI tests.
#include <string>

#include <nlohmann/json.hpp>

namespace sc::frontend::testing {

using nlohmann::json;

// A list argument: a braced list of one value is that value under clang (a list under GCC).
inline json listOf(json j) {
    return j.is_array() ? j : json::array({std::move(j)});
}

inline json object(const std::string& name, json components, json children = json::array()) {
    return {{"name", name}, {"components", listOf(components)}, {"children", listOf(children)}};
}
// A rect placed from the parent's bottom-left corner, in canvas units.
inline json box(float x, float y, float w, float h) {
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},         {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
inline json image(const std::string& color = "#FFFFFF") {
    return {{"type", "Image"}, {"color", color}};
}
inline json filled(const std::string& color, const std::string& method, int origin, float amount) {
    return {{"type", "Image"},      {"color", color},       {"imageType", "Filled"},
            {"fillMethod", method}, {"fillOrigin", origin}, {"fillAmount", amount}};
}
inline json text(const std::string& s, int size, const std::string& color = "#FFFFFF") {
    return {{"type", "Text"}, {"text", s}, {"fontSize", size}, {"color", color}};
}
inline json canvas(const std::string& name, json children, json extra = json::array()) {
    json components = json::array({json{{"type", "Canvas"}}});
    for (auto& c : listOf(extra))
        components.push_back(c);
    return object(name, components, listOf(children));
}
inline std::string scene(json roots) {
    return json{{"objects", listOf(roots)}}.dump();
}

}  // namespace sc::frontend::testing
