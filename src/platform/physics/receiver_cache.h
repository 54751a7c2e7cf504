#pragma once
// The ContactReceiver components of one scene object, looked up once and reused until the
// object's component list changes (internal to the physics module), so no dynamic_cast runs
// per message. An object's list only grows at the end and loses entries in place, so the same
// length with the same last component (by control block, which the cache keeps from being
// reused) means the same list.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace sc {
class Component;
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
    // The receivers on `obj` now, in component order. Valid until the next call.
    std::span<const Entry> get(const SceneObject& obj);

private:
    static constexpr std::size_t kInline = 3;  // most objects have one receiver, if any
    std::size_t size_ = 0;
    std::size_t count_ = 0;
    bool built_ = false;
    std::weak_ptr<Component> last_;
    Entry inline_[kInline];
    std::vector<Entry> more_;  // all of them, when there are more than kInline
};

}  // namespace sc::detail
