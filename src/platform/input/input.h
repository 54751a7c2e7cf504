#pragma once
// Input state read by name: axes (-1..1), buttons and keys (held, pressed this frame, released
// this frame). Fed by the front end or an input script; read by the game. Edges ("down"/"up")
// last for the frame in which they happened and are cleared by endFrame().
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/input/key_code.h"

namespace sc {

class Input {
public:
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);  // clamped to -1..1

    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // went up this frame
    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);

    // Keys by name ("Escape" is the back key, "Space", "W", "LeftShift", ...; see key_code.h).
    bool key(std::string_view name) const { return button(keyId(name)); }
    bool keyDown(std::string_view name) const { return buttonDown(keyId(name)); }
    bool keyUp(std::string_view name) const { return buttonUp(keyId(name)); }
    void pressKey(std::string_view name) { pressButton(keyId(name)); }
    void releaseKey(std::string_view name) { releaseButton(keyId(name)); }
    // The same keys by code (a code without a name is never held).
    bool key(KeyCode code) const { return key(keyCodeName(code)); }
    bool keyDown(KeyCode code) const { return keyDown(keyCodeName(code)); }
    bool keyUp(KeyCode code) const { return keyUp(keyCodeName(code)); }

    // Everything released and zeroed (a scene load keeps input; a new run clears it).
    void reset();
    void endFrame();

private:
    // Known key names are kept under their code's name, so "d", "D" and KeyCode::D are one key.
    static std::string keyId(std::string_view name);
    std::unordered_map<std::string, float> axes_;
    std::unordered_set<std::string> held_, down_, up_;
};

}  // namespace sc
