#pragma once
// The ids of one scope (a scene or a prefab instance) to their objects. Open addressing over
// string views into the parsed documents: ids are looked up once per reference, thousands per
// scene, so this stays flat and allocation-light.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sc {
class SceneObject;
}

namespace sc::detail {

class IdTable {
public:
    // False when the id is taken already.
    bool insert(std::string_view id, SceneObject* obj);
    SceneObject* find(std::string_view id) const;
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view id;
        SceneObject* obj = nullptr;  // null: empty slot
    };
    static std::uint64_t hashOf(std::string_view id);
    void grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace sc::detail
