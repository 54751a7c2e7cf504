#pragma once
// The ContactReceiver components of one scene object, looked up once and reused until the
// object's component list changes (internal to the physics module), so no dynamic_cast runs
// per message. An object's list only grows at the end and loses entries in place, so the same
// length with the same last component (by control block, which the cache keeps from being
// reused) means the same list. A caller that passes the engine's lifecycle count skips even
// that check while the count has not moved since the last look.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/scene/component.h"

namespace sc {
class ContactReceiver;
class SceneObject;
}  // namespace sc

namespace sc::detail {

class ReceiverCache {
public:
    struct Entry {
        Component* component;
        ContactReceiver* receiver;
    };
    // The receivers on the object of `owner` now, in component order; valid until the next
    // call. The object is only read when the count moved since the last call.
    std::span<const Entry> get(const Component& owner, std::uint64_t lifecycleCount) {
        if (!built_ || lifecycleCount != checkedAt_) {
            get(owner.object());
            checkedAt_ = lifecycleCount;
        }
        return count_ <= kInline ? std::span<const Entry>(inline_, count_)
                                 : std::span<const Entry>(more_.data(), count_);
    }

    // The first receiver as last looked up (null: none, or not looked up yet), for a prefetch.
    const Component* first() const { return built_ && count_ > 0 ? inline_[0].component : nullptr; }

private:
    std::span<const Entry> get(const SceneObject& obj);

    static constexpr std::size_t kInline = 3;  // most objects have one receiver, if any
    // What a look-up with an unchanged count reads first, so that it is one cache line.
    std::uint64_t checkedAt_ = 0;
    std::size_t count_ = 0;
    bool built_ = false;
    Entry inline_[kInline];
    std::size_t size_ = 0;
    std::weak_ptr<Component> last_;
    std::vector<Entry> more_;  // all of them, when there are more than kInline
};

}  // namespace sc::detail
