#include "platform/input/input.h"

#include <algorithm>

namespace sc {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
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

void Input::pressButton(std::string_view name) {
    std::string n(name);
    if (held_.insert(n).second) down_.insert(n);
}

void Input::releaseButton(std::string_view name) {
    std::string n(name);
    if (held_.erase(n) > 0) up_.insert(n);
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
