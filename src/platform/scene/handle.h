#pragma once
// Weak handles: the only way to keep a reference to a scene object or a component across calls
// or frames. A handle reads as absent once its target has been destroyed (destruction takes
// effect at the end of a frame). Pointers returned by get() are valid for the current call only;
// never store them.
#include <memory>

namespace sc {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(const std::shared_ptr<T>& target) : w_(target) {}
    explicit Handle(std::weak_ptr<T> target) : w_(std::move(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : w_(other.weak()) {}

    T* get() const { return w_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !w_.expired(); }
    bool alive() const { return !w_.expired(); }
    void reset() { w_.reset(); }

    // Handles compare by target identity; two absent handles are equal.
    template <class U>
    bool operator==(const Handle<U>& o) const {
        // An expired handle still carries its old control block: compare what is there now.
        T* a = get();
        U* b = o.get();
        if (!a || !b) return !a && !b;
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return w_.expired(); }

    // Handle to the same target as another type (dynamic check); absent when it is not one.
    template <class U>
    Handle<U> as() const {
        auto s = w_.lock();
        return Handle<U>(std::dynamic_pointer_cast<U>(s));
    }

    const std::weak_ptr<T>& weak() const { return w_; }

private:
    std::weak_ptr<T> w_;
};

}  // namespace sc
