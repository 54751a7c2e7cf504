#pragma once
// The one scheduler of a run: every timed sequence, delayed and repeated call (and, later, every
// tween) is owned here, keyed by its component. Game-time entries stand still at time scale 0;
// real-time ones do not. An entry made during frame F runs no earlier than frame F+1.
//
// Cost: pending timers sit in two heaps (game and real time), so a frame pays only for what is
// due. Sequence frames are destroyed outside any resumption (a sequence may stop itself).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/sequence.h"

namespace sc {

class Component;
class Time;
class Log;

class Scheduler {
public:
    Scheduler(const Time& time, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Owned by a component (checked by the component: active object).
    SequenceId start(Component& owner, Sequence seq);
    void stop(SequenceId id);
    void invoke(Component& owner, std::function<void()> fn, float delay, float rate, bool repeat);
    bool isInvoking(const Component& owner) const;

    // Owned by the run itself: delayed destroys and the like. Runs even at time scale 0 when
    // `realtime` is set.
    void callAfter(float delay, std::function<void()> fn, bool realtime = false);

    // A component's timed steps have ended (its epoch moved): forget them by the next reap.
    void ownerEnded() { sweepNeeded_ = true; }

    // Resumes what is due this frame, in scheduling order; then reaps ended sequences.
    void tick();
    // Destroys every sequence and timer (end of the run).
    void clear();
    // Destroys ended sequences; does nothing inside a resumption.
    void reap();

    std::size_t liveSequences() const { return runs_.size(); }
    std::size_t pendingTimers() const { return gameHeap_.size() + realHeap_.size(); }

    // --- for the awaitables ---
    enum class WaitKind { GameTime, RealTime, Frame, Until, While };
    void suspend(Sequence::CoHandle leaf, WaitKind kind, float seconds,
                 std::function<bool()> condition = {});
    void failed(SequenceId run);

private:
    struct Run {
        Sequence::CoHandle root;
        std::weak_ptr<Component> owner;
        std::uint32_t epoch = 0;
        bool dead = false;
    };
    struct Entry {
        // A resumption (run != 0) or a call.
        SequenceId run = 0;
        std::coroutine_handle<> leaf;
        std::function<void()> call;
        std::function<bool()> condition;
        WaitKind kind = WaitKind::GameTime;
        bool repeat = false;
        bool realtime = false;
        float rate = 0;
        double due = 0;
        bool owned = false;
        std::weak_ptr<Component> owner;
        std::uint32_t epoch = 0, invokeEpoch = 0;
    };
    struct Timer {
        double due;
        std::uint64_t order;
        std::int64_t frame;
        std::uint32_t slot;
    };
    struct Due {
        std::uint64_t order;
        std::uint32_t slot;
    };

    std::uint32_t allocate(Entry e);
    void release(std::uint32_t slot);
    void pushTimer(std::uint32_t slot, double due, bool realtime);
    void collectDue(std::vector<Timer>& heap, double now, std::vector<Due>& out);
    bool runAlive(SequenceId id) const;
    bool entryAlive(const Entry& e) const;
    void resume(SequenceId run, std::coroutine_handle<> leaf);
    void markDead(SequenceId id, Run& run);

    const Time& time_;
    Log& log_;
    std::unordered_map<SequenceId, Run> runs_;
    std::vector<SequenceId> dead_;  // runs marked dead, destroyed by the next reap
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<Timer> gameHeap_, realHeap_;
    struct FrameWait {
        std::uint64_t order;
        std::int64_t frame;
        std::uint32_t slot;
    };
    std::vector<FrameWait> frameWaits_;
    std::vector<Due> due_;  // reused each tick
    std::uint64_t nextOrder_ = 1;
    SequenceId nextRun_ = 1;
    bool sweepNeeded_ = false;
    bool ticking_ = false;
};

}  // namespace sc
