/*
 * Answers from the stored entries while the list's length and last component match, and otherwise
 * rescans the components with dynamic_cast into inline_ or more_.
 */
#include "platform/physics/receiver_cache.h"

#include "platform/physics/contact_receiver.h"
#include "platform/scene/scene_object.h"

namespace sc::detail {

std::span<const ReceiverCache::Entry> ReceiverCache::get(const SceneObject& obj) {
    const auto& comps = obj.components();
    // Comparing owners both ways tests for the same control block without locking last_, so it
    // also works once that component has expired.
    const bool same =
        built_ && comps.size() == size_ &&
        (comps.empty() || (!last_.owner_before(comps.back()) && !comps.back().owner_before(last_)));
    if (!same) {
        built_ = true;
        size_ = comps.size();
        last_ = comps.empty() ? std::weak_ptr<Component>() : std::weak_ptr<Component>(comps.back());
        count_ = 0;
        more_.clear();
        for (const auto& c : comps)
            if (auto* r = dynamic_cast<ContactReceiver*>(c.get())) {
                more_.push_back({c.get(), r});
                // With four receivers inline_ holds the first three but more_ holds all four, so
                // the span stays contiguous.
                if (count_ < kInline) inline_[count_] = more_.back();
                ++count_;
            }
        if (count_ <= kInline) more_.clear();
    }
    return count_ <= kInline ? std::span<const Entry>(inline_, count_)
                             : std::span<const Entry>(more_.data(), count_);
}

}  // namespace sc::detail
