#pragma once
// A field that says when it is written, for a consumer that would otherwise compare the field
// with what it last applied on every step (the physics world and the collider fields).
//
// Read it like the value: it converts to `const T&`, and get() and -> give the value. Write it
// by assignment (also += and the like for numbers), or change the value in place through
// edit(), which counts as a write at once (use the reference straight away; do not keep it).
// Every write calls Watch::written(). The type registry registers such a field as a plain T and
// reports writes from scene files the same way (FieldInfo::written).
#include <atomic>
#include <concepts>
#include <cstdint>
#include <utility>

namespace sc {

// A Watch that counts writes (of every instance in the process): a consumer remembers the count
// and looks at its fields again once it moved. `Tag` tells the counts apart.
template <class Tag>
struct WriteCount {
    static void written() { writes.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t count() { return writes.load(std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> writes{0};
};

template <class T, class Watch>
class WatchedField {
public:
    using Value = T;
    using Watcher = Watch;

    WatchedField() = default;
    explicit WatchedField(const T& v) : value_(v) {}
    WatchedField(const WatchedField&) = default;

    WatchedField& operator=(const T& v) {
        value_ = v;
        Watch::written();
        return *this;
    }
    WatchedField& operator=(T&& v) {
        value_ = std::move(v);
        Watch::written();
        return *this;
    }
    WatchedField& operator=(const WatchedField& o) { return *this = o.value_; }

    operator const T&() const { return value_; }  // NOLINT: reads as the value
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    T& edit() {
        Watch::written();
        return value_;
    }

    template <class U>
    WatchedField& operator+=(const U& u) requires requires(T& t) {
        t += u;
    }
    {
        value_ += u;
        Watch::written();
        return *this;
    }
    template <class U>
    WatchedField& operator-=(const U& u) requires requires(T& t) {
        t -= u;
    }
    {
        value_ -= u;
        Watch::written();
        return *this;
    }
    template <class U>
    WatchedField& operator*=(const U& u) requires requires(T& t) {
        t *= u;
    }
    {
        value_ *= u;
        Watch::written();
        return *this;
    }
    template <class U>
    WatchedField& operator/=(const U& u) requires requires(T& t) {
        t /= u;
    }
    {
        value_ /= u;
        Watch::written();
        return *this;
    }

    // For the type registry, which reads and writes the value in place and reports the write.
    T* raw() { return &value_; }

private:
    T value_{};
};

template <class F>
struct IsWatchedField : std::false_type {};
template <class T, class W>
struct IsWatchedField<WatchedField<T, W>> : std::true_type {};

}  // namespace sc
