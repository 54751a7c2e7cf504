#pragma once
// Input state read by name: axes (-1..1), buttons and keys (held, pressed this frame, released
// this frame). Fed by the front end or an input script; read by the game. Edges ("down"/"up")
// last for the frame in which they happened and are cleared by endFrame().
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

    // Keys by name ("Escape" is the back key, "Space", "W", "LeftShift", ...).
    bool key(std::string_view name) const { return button(keyId(name)); }
    bool keyDown(std::string_view name) const { return buttonDown(keyId(name)); }
    bool keyUp(std::string_view name) const { return buttonUp(keyId(name)); }
    void pressKey(std::string_view name) { pressButton(keyId(name)); }
    void releaseKey(std::string_view name) { releaseButton(keyId(name)); }

    // Everything released and zeroed (a scene load keeps input; a new run clears it).
    void reset();
    void endFrame();

private:
    static std::string keyId(std::string_view name) { return "key:" + std::string(name); }
    std::unordered_map<std::string, float> axes_;
    std::unordered_set<std::string> held_, down_, up_;
};

}  // namespace sc
