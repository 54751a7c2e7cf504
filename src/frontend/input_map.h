#pragma once
// Which keys and controller parts feed which named axes, buttons and keys (content/input.json):
//
//   {"deadZone": 0.2,
//    "axes": [{"name": "Vertical", "negativeKeys": ["S", "DownArrow"], "positiveKeys": ["W"],
//              "negativePad": ["DpadDown"], "positivePad": ["DpadUp"],
//              "sticks": [{"stick": "LeftY", "scale": -1}, {"stick": "RightTrigger"}]}],
//    "buttons": [{"name": "Brake", "keys": ["B"], "pad": ["B"]}],
//    "keys": [{"key": "D", "keys": ["Return"], "pad": ["Y"]}]}
//
// Key names are the platform's (key_code.h: "W", "Space", "LeftArrow", "Escape", "1") or, for
// keys the platform has no code for, SDL's key names ("F1", "Keypad 8"). Controller buttons: A,
// B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DpadUp,
// DpadDown, DpadLeft, DpadRight. Sticks: LeftX, LeftY, RightX, RightY (-1..1, y down as SDL
// reports it) and LeftTrigger, RightTrigger (0..1); "scale" (default 1) multiplies the reading
// after the dead zone. Every list may be left out. Keys named "about" anywhere are notes.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/result.h"

namespace sc::frontend {

struct StickSource {
    std::string stick;
    float scale = 1;
    bool operator==(const StickSource&) const = default;
};

struct AxisBinding {
    std::string name;
    std::vector<std::string> negativeKeys, positiveKeys;
    std::vector<std::string> negativePad, positivePad;
    std::vector<StickSource> sticks;
    bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
    std::string name;
    std::vector<std::string> keys, pad;
    bool operator==(const ButtonBinding&) const = default;
};

// Other keys and controller buttons that act as a platform key (the back key, the drill's D).
struct KeyBinding {
    std::string key;
    std::vector<std::string> keys, pad;
    bool operator==(const KeyBinding&) const = default;
};

struct InputMap {
    float deadZone = 0.2f;  // stick readings below it count as 0; the rest is rescaled to 0..1
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    std::vector<KeyBinding> keys;
    bool operator==(const InputMap&) const = default;

    // Driving, the excavator, the crane, the forklift and the claw, on keys and a controller.
    static InputMap defaults();
    // All or nothing; errors name `label`, the JSON pointer and what is wrong. Key names come
    // back in their canonical spelling ("d" -> "D").
    static sc::Result<InputMap> parse(std::string_view jsonText, std::string_view label);
};

// The name a pressed key goes by in the map: the platform's name when it has a code (SDL's
// left arrow is "LeftArrow"), else SDL's name ("F1"); empty for keys SDL cannot name.
std::string keyNameOf(SDL_Keycode key);
// The canonical name of a key: the platform's name when it has a code, else SDL's name; empty
// when neither knows it.
std::string canonicalKeyName(std::string_view name);
// Whether a controller button or stick name is one of the lists above.
bool isPadButtonName(std::string_view name);
bool isStickName(std::string_view name);

}  // namespace sc::frontend
