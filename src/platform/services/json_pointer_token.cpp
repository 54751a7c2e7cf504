/*
 * Escapes in a single pass and appends, so "a/b~c" becomes "a~1b~0c" and no added "~" is escaped
 * again.
 */
#include "platform/services/json_pointer_token.h"

namespace sc {

void appendJsonPointerToken(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

}  // namespace sc
