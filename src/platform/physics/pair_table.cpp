#include "platform/physics/pair_table.h"

#include <bit>

namespace sc::detail {

void PairTable::grow() {
    const std::size_t size = buckets_.empty() ? 64 : buckets_.size() * 2;
    buckets_.assign(size, 0u);
    // 64 buckets give a shift of 58, which leaves six bits of a 64-bit value: 0 to 63.
    shift_ = 64 - std::countr_zero(size);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        std::size_t b = bucketOf(pairs_[i].key);
        while (buckets_[b])
            b = (b + 1) & mask;
        buckets_[b] = static_cast<std::uint32_t>(i + 1);
    }
}

std::uint32_t PairTable::touch(std::uint64_t key, bool& made) {
    // Keep the load at most one half so probes stay short.
    if ((pairs_.size() + 1) * 2 > buckets_.size()) grow();
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = bucketOf(key);
    while (std::uint32_t at = buckets_[b]) {
        if (pairs_[at - 1].key == key) {
            made = false;
            return at - 1;
        }
        b = (b + 1) & mask;
    }
    pairs_.push_back(TouchingPair{});
    pairs_.back().key = key;
    seen_.push_back(0);
    buckets_[b] = static_cast<std::uint32_t>(pairs_.size());
    made = true;
    return static_cast<std::uint32_t>(pairs_.size() - 1);
}

const TouchingPair* PairTable::find(std::uint64_t key) const {
    // Before the first growth there are no buckets, and the mask would wrap around.
    if (buckets_.empty()) return nullptr;
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = bucketOf(key);
    while (std::uint32_t at = buckets_[b]) {
        if (pairs_[at - 1].key == key) return &pairs_[at - 1];
        b = (b + 1) & mask;
    }
    return nullptr;
}

// The index must be in the table, or the loop never ends.
std::size_t PairTable::bucketHolding(std::size_t index) const {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = bucketOf(pairs_[index].key);
    while (buckets_[b] != index + 1)
        b = (b + 1) & mask;
    return b;
}

void PairTable::erase(std::size_t index) {
    const std::size_t mask = buckets_.size() - 1;
    // Backward-shift deletion: later entries of the probe run move up into the hole.
    std::size_t hole = bucketHolding(index);
    for (std::size_t b = (hole + 1) & mask; buckets_[b]; b = (b + 1) & mask) {
        const std::size_t home = bucketOf(pairs_[buckets_[b] - 1].key);
        // The entry may fill the hole when its home is not in (hole, b].
        if (((b - home) & mask) >= ((b - hole) & mask)) {
            buckets_[hole] = buckets_[b];
            hole = b;
        }
    }
    buckets_[hole] = 0;
    const std::size_t last = pairs_.size() - 1;
    if (index != last) {
        buckets_[bucketHolding(last)] = static_cast<std::uint32_t>(index + 1);
        pairs_[index] = pairs_[last];
        seen_[index] = seen_[last];
    }
    ++layout_;  // also for the last entry: its index may go to a new pair
    pairs_.pop_back();
    seen_.pop_back();
}

}  // namespace sc::detail
