/*
 * Stores what each source contributes under an input's name and combines it on reading: axis parts
 * are summed, and a button counts as held while its set of sources exists. Presses and releases
 * also record edges in down_ and up_, which stay until endFrame() or reset(), so endFrame() has to
 * come after the frame's readers.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <vector>

namespace sc {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) return 0.0f;
    float sum = 0;
    for (const auto& [source, value] : it->second)
        sum += value;
    // Clamped once after the sum: parts 1, 1 and -1 read 1, where clamping at each step would give
    // 0.
    return std::clamp(sum, -1.0f, 1.0f);
}

void Input::setAxis(std::string_view name, float value, InputSource source) {
    const std::string n(name);
    if (value == 0) {
        auto it = axes_.find(n);
        if (it == axes_.end()) return;
        it->second.erase(source);
        // The last part takes the name with it, so axes_ keeps no empty maps.
        if (it->second.empty()) axes_.erase(it);
        return;
    }
    axes_[n][source] = std::clamp(value, -1.0f, 1.0f);
}

float Input::axisPart(std::string_view name, InputSource source) const {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) return 0.0f;
    auto part = it->second.find(source);
    return part == it->second.end() ? 0.0f : part->second;
}

bool Input::button(std::string_view name) const {
    return held_.count(std::string(name)) > 0;
}
bool Input::buttonDown(std::string_view name) const {
    return down_.count(std::string(name)) > 0;
}
bool Input::buttonUp(std::string_view name) const {
    return up_.count(std::string(name)) > 0;
}

void Input::pressButton(std::string_view name, InputSource source) {
    std::string n(name);
    // An entry exists only while some source holds the name, so a fresh one marks the first press
    // and the down edge.
    auto [it, fresh] = held_.try_emplace(n);
    it->second.insert(source);
    if (fresh) down_.insert(std::move(n));
}

void Input::releaseButton(std::string_view name, InputSource source) {
    std::string n(name);
    auto it = held_.find(n);
    // No up edge when the name is not held, this source was not holding it, or another source
    // still is.
    if (it == held_.end() || it->second.erase(source) == 0 || !it->second.empty()) return;
    held_.erase(it);
    up_.insert(std::move(n));
}

void Input::releaseSource(InputSource source) {
    // Names are gathered first because releaseButton() and setAxis() can erase entries, which
    // would invalidate the iterator of a loop over the map.
    std::vector<std::string> names;
    for (const auto& [name, sources] : held_)
        if (sources.count(source)) names.push_back(name);
    for (const std::string& n : names)
        releaseButton(n, source);
    names.clear();
    for (const auto& [name, parts] : axes_)
        if (parts.count(source)) names.push_back(name);
    for (const std::string& n : names)
        setAxis(n, 0, source);
}

std::string Input::keyId(std::string_view name) {
    std::string id = "key:";
    if (auto code = keyCodeFromName(name))
        id += keyCodeName(*code);
    else
        id += name;
    return id;
}

void Input::reset() {
    // Clears without recording up edges, and leaves nextSource_ alone so ids already handed out
    // are not issued again.
    axes_.clear();
    held_.clear();
    down_.clear();
    up_.clear();
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
}

}  // namespace sc
