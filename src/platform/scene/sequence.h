#pragma once
// Timed sequences: C++20 coroutines run by the engine's scheduler.
//
//   sc::Sequence Blink(Lamp& lamp) {
//       for (;;) {
//           lamp.toggle();
//           co_await sc::WaitSeconds{0.5f};
//       }
//   }
//   component.startSequence(Blink(*this));
//
// A sequence runs at once up to its first wait. Waits: game time (stands still at time scale
// 0), real time, one frame, until/while a condition. A 0 s wait resumes in the next frame.
// A sequence can await another sequence, which then runs as its nested step. Sequences resume
// after the frame's updates and before its late updates, in the order they were scheduled.
// Capture by value or by handle: a sequence outlives the call that started it.
//
// GCC 12 destroys a lambda temporary written inside a co_await expression twice (clang does
// not). A condition that owns state (a handle, a string) goes into a named variable first:
//   auto ready = [h = target.handle()] { return h && h->arrived(); };
//   co_await sc::WaitUntil{ready};
// Inline conditions may capture by reference, pointer or `this` only; the waits check this
// when built with GCC. The same holds for lambdas passed to a nested sequence in a co_await.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace sc {

class Scheduler;
using SequenceId = std::uint64_t;

namespace detail {
#if defined(__GNUC__) && !defined(__clang__)
template <class F>
constexpr bool kSafeInlineCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
#else
template <class F>
constexpr bool kSafeInlineCondition = true;
#endif
}  // namespace detail

class Sequence {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Scheduler* scheduler = nullptr;
        SequenceId run = 0;
        std::coroutine_handle<> continuation;  // the awaiting parent, for a nested step
        bool failed = false;                   // ended by an exception: the parent must not go on

        Sequence get_return_object() { return Sequence(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    CoHandle release() { return std::exchange(h_, {}); }

    // Owns the nested frame until the parent resumes (or is destroyed while waiting on it).
    struct NestedAwaiter {
        CoHandle child;
        explicit NestedAwaiter(CoHandle c) : child(c) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept {
            auto& p = child.promise();
            p.scheduler = parent.promise().scheduler;
            p.run = parent.promise().run;
            p.continuation = parent;
            return child;
        }
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{release()}; }

private:
    explicit Sequence(CoHandle h) : h_(h) {}
    CoHandle h_;
};

// The waits have constructors on purpose: GCC 12 destroys the members of an aggregate awaiter
// temporary twice in `co_await Wait{...}`, which frees a held condition twice.

// Waits `seconds` of game time.
struct WaitSeconds {
    float seconds = 0;
    WaitSeconds(float s = 0) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time (runs at time scale 0).
struct WaitRealSeconds {
    float seconds = 0;
    WaitRealSeconds(float s = 0) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoHandle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
// A wait on a condition checked once per frame, after this one: until it holds, or while it does.
template <bool Until>
struct ConditionWait {
    std::function<bool()> condition;
    template <class F>
    requires std::is_constructible_v<std::function<bool()>, F &&> ConditionWait(F&& c)
        : condition(std::forward<F>(c)) {
        static_assert(detail::kSafeInlineCondition<F>,
                      "a condition that owns state must be a named variable (see sequence.h)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoHandle h) const;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame (after this one) in which `condition` holds.
struct WaitUntil : detail::ConditionWait<true> {
    using ConditionWait::ConditionWait;
};

// Resumes in the first frame (after this one) in which `condition` no longer holds.
struct WaitWhile : detail::ConditionWait<false> {
    using ConditionWait::ConditionWait;
};

}  // namespace sc
