#pragma once
// A notification of a simulated ad object. Each subscriber names the component it belongs to
// and is not called once that component is gone, so a notification never reaches a destroyed
// listener.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {

template <class... A>
class AdSignal {
public:
    void subscribe(Handle<Component> owner, std::function<void(A...)> fn) {
        subscribers_.push_back({std::move(owner), std::move(fn)});
    }
    void clear() { subscribers_.clear(); }
    // Subscribers whose component is still alive.
    int listeners() const {
        int n = 0;
        for (const auto& s : subscribers_)
            if (s.owner.alive() && s.fn) ++n;
        return n;
    }
    // Calls the live subscribers in order of subscription; returns how many were called. A
    // subscriber may subscribe, clear or destroy the ad while it runs.
    int deliver(const std::remove_cvref_t<A>&... args) const {
        const auto subscribers = subscribers_;
        int heard = 0;
        for (const auto& s : subscribers) {
            if (!s.owner.alive() || !s.fn) continue;
            ++heard;
            s.fn(args...);
        }
        return heard;
    }

private:
    struct Subscriber {
        Handle<Component> owner;
        std::function<void(A...)> fn;
    };
    std::vector<Subscriber> subscribers_;
};

}  // namespace sc
