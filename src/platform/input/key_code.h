#pragma once
// Keys by code. The numbers are the ones the game's data and code use (letters are their
// lower-case character codes: D is 100), each with the name the input keeps the key under
// ("D", "Escape", "Space", "LeftArrow", ...), the name the input script and the front end use.
#include <optional>
#include <string_view>

namespace sc {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

// The name of a known code; empty for codes without one.
std::string_view keyCodeName(KeyCode code);
// The code of a key name ("D", "Escape", "1" or "Alpha1"); empty when unknown.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace sc
