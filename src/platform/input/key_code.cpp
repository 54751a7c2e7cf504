/*
 * Translates between key codes and key names in both directions. Letters and digits are worked out
 * by arithmetic on their consecutive codes, with their names held in a table built on first use;
 * the remaining keys are found by scanning kNamed. Both directions share these two tables, so a
 * name produced from a code leads back to that code.
 */
#include "platform/input/key_code.h"

#include <array>
#include <string>
#include <utility>

namespace sc {
namespace {

struct Named {
    KeyCode code;
    std::string_view name;
};

constexpr std::array kNamed{
    Named{KeyCode::Backspace, "Backspace"},
    Named{KeyCode::Tab, "Tab"},
    Named{KeyCode::Return, "Return"},
    Named{KeyCode::Escape, "Escape"},
    Named{KeyCode::Space, "Space"},
    Named{KeyCode::Delete, "Delete"},
    Named{KeyCode::UpArrow, "UpArrow"},
    Named{KeyCode::DownArrow, "DownArrow"},
    Named{KeyCode::RightArrow, "RightArrow"},
    Named{KeyCode::LeftArrow, "LeftArrow"},
    Named{KeyCode::RightShift, "RightShift"},
    Named{KeyCode::LeftShift, "LeftShift"},
    Named{KeyCode::RightControl, "RightControl"},
    Named{KeyCode::LeftControl, "LeftControl"},
};

// Letter and digit names live in one static table so keyCodeName can hand out views.
const std::array<std::string, 36>& generatedNames() {
    // Indexes 0..25 hold A..Z and 26..35 hold Alpha0..Alpha9. Being static, the strings outlive
    // the calls, so the views returned by keyCodeName() stay valid.
    static const std::array<std::string, 36> names = [] {
        std::array<std::string, 36> n;
        for (int i = 0; i < 26; ++i)
            n[i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i)
            n[26 + i] = "Alpha" + std::to_string(i);
        return n;
    }();
    return names;
}

}  // namespace

std::string_view keyCodeName(KeyCode code) {
    const int c = static_cast<int>(code);
    if (c >= static_cast<int>(KeyCode::A) && c <= static_cast<int>(KeyCode::Z))
        return generatedNames()[c - static_cast<int>(KeyCode::A)];
    // Alpha5 is code 53, giving index 26 + 53 - 48 = 31, the entry "Alpha5".
    if (c >= static_cast<int>(KeyCode::Alpha0) && c <= static_cast<int>(KeyCode::Alpha9))
        return generatedNames()[26 + c - static_cast<int>(KeyCode::Alpha0)];
    for (const Named& n : kNamed)
        if (n.code == code) return n.name;
    return {};
}

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char ch = name[0];
        // Only single letters ignore case: "d" becomes 'D', then 97 + 3 = 100, which is
        // KeyCode::D. Longer names must match exactly, so "escape" is unknown.
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (ch - 'A'));
        if (ch >= '0' && ch <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (ch - '0'));
    }
    // The long digit form: "Alpha1" gives the same code as "1" above.
    for (int i = 0; i < 10; ++i)
        if (name == generatedNames()[26 + i])
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
    for (const Named& n : kNamed)
        if (n.name == name) return n.code;
    return std::nullopt;
}

}  // namespace sc
