/*
 * Finds objects by id with linear probing: insert and find start at the slot the hash picks and
 * step on until they meet the id or an empty slot. Entries are never removed, so an empty slot
 * proves the id absent. Slots keep views, so the text behind each id must outlive the table.
 */
#include "platform/data/id_table.h"

namespace sc::detail {

std::uint64_t IdTable::hashOf(std::string_view id) {
    // FNV-1a, then a final mix so that the low bits (the slot) depend on every byte.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id)
        h = (h ^ c) * 1099511628211ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

void IdTable::grow() {
    std::vector<Slot> old = std::move(slots_);
    // Sizes stay powers of two, so masking the hash replaces a modulo.
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.obj) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].obj)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

bool IdTable::insert(std::string_view id, SceneObject* obj) {
    // The spare quarter guarantees the empty slot that ends both probe loops; with 64 slots the
    // 49th insert grows (196 > 192).
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();  // at most 3/4 full
    std::uint64_t h = hashOf(id);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (!s.obj) {
            s = Slot{h, id, obj};
            ++size_;
            return true;
        }
        if (s.hash == h && s.id == id) return false;
    }
}

SceneObject* IdTable::find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    std::uint64_t h = hashOf(id);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.obj) return nullptr;
        if (s.hash == h && s.id == id) return s.obj;
    }
}

}  // namespace sc::detail
