#pragma once
// Input state read by name: axes (-1..1), buttons and keys (held, pressed this frame, released
// this frame). Fed by the front end or an input script; read by the game. Edges ("down"/"up")
// last for the frame in which they happened and are cleared by endFrame().
//
// Several sources feed the same names at once: the keyboard and controllers (the front end's
// map), each on-screen control under a finger (HoldButton), an input script. Each source keeps
// its own part and the reads combine them, so no source undoes another:
//   - an axis reads the sum of its sources' values, clamped to -1..1. A pedal held while W is up
//     reads 1, pedal and W together read 1, steer-left and steer-right held together read 0,
//     and one of them letting go (its part back to 0) leaves the other's part.
//   - a button or key is held while any source holds it: it goes down when the first source
//     presses it and up when the last one lets go. A second press by the same source is no new
//     press.
// The calls without a source act for the script source (input scripts, tests, the autoplay).
//
// Holds (a panel that waits for a press): while a hold is on, its names read as released (axes
// 0, buttons and keys up, no edges). What a player's finger, key or stick holds on those names
// when the hold starts, or presses during it, stays let go after the hold ends, until that source
// lets go of it: a key held through a panel does not move the machine once the panel closes. The
// script source is not latched so (its steps already say when they let go).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/input/key_code.h"

namespace sc {

// Who sets a part of the input. kScriptSource and kDeviceSource are fixed; on-screen controls
// take fresh ones from newSource().
using InputSource = int;
inline constexpr InputSource kScriptSource = 0;
inline constexpr InputSource kDeviceSource = 1;  // keyboard and controllers

class Input {
public:
    float axis(std::string_view name) const;  // all sources, clamped to -1..1
    void setAxis(std::string_view name, float value) { setAxis(name, value, kScriptSource); }
    // This source's part, clamped to -1..1; 0 takes it away.
    void setAxis(std::string_view name, float value, InputSource source);
    float axisPart(std::string_view name, InputSource source) const;

    bool button(std::string_view name) const;      // held by any source
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // went up this frame
    void pressButton(std::string_view name, InputSource source = kScriptSource);
    void releaseButton(std::string_view name, InputSource source = kScriptSource);

    // Keys by name ("Escape" is the back key, "Space", "W", "LeftShift", ...; see key_code.h).
    bool key(std::string_view name) const { return button(keyId(name)); }
    bool keyDown(std::string_view name) const { return buttonDown(keyId(name)); }
    bool keyUp(std::string_view name) const { return buttonUp(keyId(name)); }
    void pressKey(std::string_view name, InputSource source = kScriptSource) {
        pressButton(keyId(name), source);
    }
    void releaseKey(std::string_view name, InputSource source = kScriptSource) {
        releaseButton(keyId(name), source);
    }
    // The same keys by code (a code without a name is never held).
    bool key(KeyCode code) const { return key(keyCodeName(code)); }
    bool keyDown(KeyCode code) const { return keyDown(keyCodeName(code)); }
    bool keyUp(KeyCode code) const { return keyUp(keyCodeName(code)); }

    // A source no one else uses (an on-screen control's own).
    InputSource newSource() { return nextSource_++; }
    // Everything the source holds let go and its axis parts taken away.
    void releaseSource(InputSource source);

    using HoldId = int;
    // `names`: axes and buttons; `keys`: key names. Holds nest; ending an unknown id does nothing.
    HoldId beginHold(const std::vector<std::string>& names, const std::vector<std::string>& keys);
    void endHold(HoldId id);
    bool heldOff(std::string_view name) const;

    // Everything released and zeroed (a scene load keeps input; a new run clears it).
    void reset();
    void endFrame();

private:
    // Known key names are kept under their code's name, so "d", "D" and KeyCode::D are one key.
    static std::string keyId(std::string_view name);
    std::unordered_map<std::string, std::map<InputSource, float>> axes_;
    std::unordered_map<std::string, std::set<InputSource>> held_;  // never an empty set
    std::unordered_set<std::string> down_, up_;
    InputSource nextSource_ = 16;
    bool latched(const std::string& name, InputSource source) const;
    void latchHolders(const std::string& name);
    std::map<HoldId, std::vector<std::string>> holds_;  // ids in the stored (key: prefixed) form
    std::unordered_map<std::string, int> heldOffCount_;
    std::set<std::pair<std::string, InputSource>> latched_;
    HoldId nextHold_ = 1;
};

}  // namespace sc
