#include "platform/services/class_state.h"

#include <utility>
#include <vector>

namespace sc::classState {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// Built on first use so that registrations from other static initialisers find it ready.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void add(std::string name, std::function<void()> reset) {
    registry().push_back({std::move(name), std::move(reset)});
}

void resetAll() {
    // By index: a reset may register more state (first use inside a reset), which can grow the
    // vector; those late entries run too, in order.
    auto& entries = registry();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto reset = entries[i].reset;
        if (reset) reset();
    }
}

std::size_t count() {
    return registry().size();
}

}  // namespace sc::classState
