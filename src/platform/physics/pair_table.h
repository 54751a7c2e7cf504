#pragma once
// The touching collider pairs: a flat open-addressing hash keyed by the two collider slots,
// kept from step to step (internal to the physics module). Each step touches the pairs it sees
// (stamping them with the step, in a compact array of its own beside the pairs); those it did not
// see are the ones that ended. One hash probe per seen pair, and memory is only taken when the
// table grows. An entry keeps its index until an erase (layout() counts those).
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"

namespace sc::detail {

// Which pair: the two collider slots with their generations, and whether it is a trigger pair.
struct PairName {
    std::uint64_t key = 0;             // (lower slot << 32) | higher slot
    std::uint32_t genA = 0, genB = 0;  // generations of the lower and higher slot
    bool trigger = false;
    std::uint32_t slotA() const { return static_cast<std::uint32_t>(key >> 32); }
    std::uint32_t slotB() const { return static_cast<std::uint32_t>(key); }
    bool operator==(const PairName&) const = default;
};

struct TouchingPair : PairName {
    // Solid pairs: a contact point and the normal pointing from B towards A.
    Vector3 point, normal;
};

inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

class PairTable {
public:
    // The index of the entry for `key`, added (zeroed but for the key, never seen) when absent;
    // `made` tells which.
    std::uint32_t touch(std::uint64_t key, bool& made);
    const TouchingPair* find(std::uint64_t key) const;
    // Removes the entry at `index`; the last entry takes its place.
    void erase(std::size_t index);
    std::vector<TouchingPair>& pairs() { return pairs_; }
    const std::vector<TouchingPair>& pairs() const { return pairs_; }
    // The last step the entry at `index` touched in (0: none yet).
    std::int64_t& seen(std::size_t index) { return seen_[index]; }
    std::size_t size() const { return pairs_.size(); }
    // Moves at every erase (an index may then hold another entry, or none).
    std::uint64_t layout() const { return layout_; }

private:
    std::size_t bucketOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t bucketHolding(std::size_t index) const;
    void grow();

    std::vector<TouchingPair> pairs_;
    std::vector<std::int64_t> seen_;      // beside pairs_
    std::vector<std::uint32_t> buckets_;  // index into pairs_ plus one; 0 = empty
    int shift_ = 64;
    std::uint64_t layout_ = 0;
};

}  // namespace sc::detail
