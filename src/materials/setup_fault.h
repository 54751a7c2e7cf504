#pragma once
// A level set-up fault seen by a work trigger (a missing sound object, a patch without its look
// component): one error line "<Type>: <what>" in the engine's log. The player sees nothing.
#include <string_view>

namespace sc {
class Component;
}

namespace sitecrew {

void LogSetupFault(const sc::Component& reporter, std::string_view what);

}  // namespace sitecrew
