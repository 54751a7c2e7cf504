/*
 * Keeps the state of named axes and buttons per input source and answers queries on the combined
 * result. A hold mutes a name for readers while sources go on reporting. Input from a non-script
 * source that is active under a hold is latched, and stays ignored after the hold ends until that
 * source lets go. Press and release marks last until endFrame, which must run after the frame's
 * readers.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <vector>

namespace sc {

float Input::axis(std::string_view name) const {
    const std::string n(name);
    if (heldOffCount_.count(n)) return 0.0f;
    auto it = axes_.find(n);
    if (it == axes_.end()) return 0.0f;
    float sum = 0;
    // Sources add up before the clamp: 1 from one and 0.5 from another give 1, while 1 and -1
    // cancel out.
    for (const auto& [source, value] : it->second)
        if (!latched(n, source)) sum += value;
    return std::clamp(sum, -1.0f, 1.0f);
}

void Input::setAxis(std::string_view name, float value, InputSource source) {
    const std::string n(name);
    if (value == 0) {
        // Returning to zero is what ends a latch. The entry is removed as well, so axes_ lists
        // only sources that are off centre.
        latched_.erase({n, source});
        auto it = axes_.find(n);
        if (it == axes_.end()) return;
        it->second.erase(source);
        if (it->second.empty()) axes_.erase(it);
        return;
    }
    axes_[n][source] = std::clamp(value, -1.0f, 1.0f);
    if (source != kScriptSource && heldOffCount_.count(n)) latched_.insert({n, source});
}

// One source's raw share, regardless of holds and latches.
float Input::axisPart(std::string_view name, InputSource source) const {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) return 0.0f;
    auto part = it->second.find(source);
    return part == it->second.end() ? 0.0f : part->second;
}

bool Input::button(std::string_view name) const {
    const std::string n(name);
    if (heldOffCount_.count(n)) return false;
    auto it = held_.find(n);
    if (it == held_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](InputSource s) { return !latched(n, s); });
}
bool Input::buttonDown(std::string_view name) const {
    return down_.count(std::string(name)) > 0 && button(name);
}
bool Input::buttonUp(std::string_view name) const {
    const std::string n(name);
    return up_.count(n) > 0 && !heldOffCount_.count(n);
}

void Input::pressButton(std::string_view name, InputSource source) {
    std::string n(name);
    auto [it, fresh] = held_.try_emplace(n);
    it->second.insert(source);
    if (source != kScriptSource && heldOffCount_.count(n)) latched_.insert({n, source});
    // Only the first source to hold the button marks a press; a second one joining in does not.
    // The name is moved here, so this has to stay the last use of n.
    if (fresh) down_.insert(std::move(n));
}

void Input::releaseButton(std::string_view name, InputSource source) {
    std::string n(name);
    latched_.erase({n, source});
    auto it = held_.find(n);
    // The erase in the middle does the actual release. The button goes up only when its last
    // source lets go; a source that did not hold it changes nothing.
    if (it == held_.end() || it->second.erase(source) == 0 || !it->second.empty()) return;
    held_.erase(it);
    up_.insert(std::move(n));
}

void Input::releaseSource(InputSource source) {
    // Names are collected first because releaseButton and setAxis erase from the very maps being
    // walked.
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

// Known keys get their canonical name, so different spellings of one key share an id. The prefix
// keeps keys apart from ordinary names.
std::string Input::keyId(std::string_view name) {
    std::string id = "key:";
    if (auto code = keyCodeFromName(name))
        id += keyCodeName(*code);
    else
        id += name;
    return id;
}

bool Input::latched(const std::string& name, InputSource source) const {
    return !latched_.empty() && latched_.count({name, source}) > 0;
}

void Input::latchHolders(const std::string& name) {
    if (auto it = axes_.find(name); it != axes_.end())
        for (const auto& [source, value] : it->second)
            if (source != kScriptSource) latched_.insert({name, source});
    if (auto it = held_.find(name); it != held_.end())
        for (InputSource source : it->second)
            if (source != kScriptSource) latched_.insert({name, source});
}

Input::HoldId Input::beginHold(const std::vector<std::string>& names,
                               const std::vector<std::string>& keys) {
    std::vector<std::string> ids = names;
    for (const std::string& k : keys)
        ids.push_back(keyId(k));
    for (const std::string& id : ids) {
        // Counted, so holds may overlap: with two holds on one name, ending the first leaves 1 and
        // the name stays muted.
        ++heldOffCount_[id];
        latchHolders(id);
    }
    const HoldId hold = nextHold_++;
    holds_[hold] = std::move(ids);
    return hold;
}

// An unknown or already ended id is ignored. Latches are left in place, so a button still held
// down does not suddenly fire.
void Input::endHold(HoldId id) {
    auto it = holds_.find(id);
    if (it == holds_.end()) return;
    for (const std::string& n : it->second)
        if (auto c = heldOffCount_.find(n); c != heldOffCount_.end() && --c->second <= 0)
            heldOffCount_.erase(c);
    holds_.erase(it);
}

bool Input::heldOff(std::string_view name) const {
    return heldOffCount_.count(std::string(name)) > 0;
}

// Open holds survive a reset and still have to be ended by their id.
void Input::reset() {
    latched_.clear();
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
