/*
 * Suspends coroutines and callbacks as entries in a slot table, then runs them again once they
 * come due. An awaitable passes its coroutine to suspend(), which files a slot under a game-time
 * heap, a real-time heap or the per-frame list; delayed calls take the same slots. tick() gathers
 * what is due from all three, sorts it by scheduling order and resumes or calls each item. Ending
 * a run only marks it dead: its frame is destroyed later by reap(), outside any resumption, and
 * its leftover entry is dropped when it comes due.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/scene/component.h"
#include "platform/scene/time.h"
#include "platform/services/log.h"

namespace sc {

namespace {
// Float sums of frame deltas land a hair short of round numbers; a wait of 1 s over 60 frames
// of 1/60 s must end on the 60th frame.
constexpr double kDueSlack = 1e-6;

// The standard heap functions keep the largest element in front, so this reversed order puts the
// earliest due time there, and the lower order number first among equal times.
struct Later {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

// Depth of nested resumptions: frames are destroyed only at depth 0.
int g_resumeDepth = 0;
}  // namespace

// --- awaitables ------------------------------------------------------------------------------

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    // Returning the parent's handle resumes it directly from the finished nested step, within the
    // same resume() call.
    auto& p = h.promise();
    // A nested step that failed leaves its parent waiting: the run is dead and gets reaped.
    if (p.continuation && !p.failed) return p.continuation;
    // Control goes back to Scheduler::resume(). The root stays suspended at its end, which is what
    // lets root.done() be read there.
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    failed = true;
    if (scheduler) scheduler->failed(run);
}

void WaitSeconds::await_suspend(Sequence::CoHandle h) const {
    if (auto* s = h.promise().scheduler) s->suspend(h, Scheduler::WaitKind::GameTime, seconds);
}
void WaitRealSeconds::await_suspend(Sequence::CoHandle h) const {
    if (auto* s = h.promise().scheduler) s->suspend(h, Scheduler::WaitKind::RealTime, seconds);
}
void NextFrame::await_suspend(Sequence::CoHandle h) const {
    if (auto* s = h.promise().scheduler) s->suspend(h, Scheduler::WaitKind::Frame, 0);
}
template <bool Until>
void detail::ConditionWait<Until>::await_suspend(Sequence::CoHandle h) const {
    if (auto* s = h.promise().scheduler)
        s->suspend(h, Until ? Scheduler::WaitKind::Until : Scheduler::WaitKind::While, 0,
                   condition);
}
// The template body lives in this source file, so both forms must be instantiated here for users
// of the header to link.
template struct detail::ConditionWait<true>;
template struct detail::ConditionWait<false>;

// --- scheduler -------------------------------------------------------------------------------

Scheduler::Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& [id, run] : runs_)
        markDead(id, run);
    sweepNeeded_ = false;
    // reap() refuses to work at a nonzero depth, so the depth is set to zero for this one call and
    // then restored.
    int depth = g_resumeDepth;
    g_resumeDepth = 0;
    reap();
    g_resumeDepth = depth;
    entries_.clear();
    free_.clear();
    gameHeap_.clear();
    realHeap_.clear();
    frameWaits_.clear();
}

// Entries are named by slot number because growing the vector moves them; a reference into
// entries_ must not be held across a call that can allocate.
std::uint32_t Scheduler::allocate(Entry e) {
    if (!free_.empty()) {
        std::uint32_t slot = free_.back();
        free_.pop_back();
        entries_[slot] = std::move(e);
        return slot;
    }
    entries_.push_back(std::move(e));
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

// The slot must already be out of the heaps and frameWaits_, since the next allocate() may give it
// to another entry. The blank entry also drops the stored callables at once.
void Scheduler::release(std::uint32_t slot) {
    entries_[slot] = Entry{};
    free_.push_back(slot);
}

void Scheduler::pushTimer(std::uint32_t slot, double due, bool realtime) {
    entries_[slot].due = due;
    entries_[slot].realtime = realtime;
    auto& heap = realtime ? realHeap_ : gameHeap_;
    heap.push_back(Timer{due, nextOrder_++, time_.frameCount(), slot});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

SequenceId Scheduler::start(Component& owner, Sequence seq) {
    auto root = seq.release();
    if (!root) return 0;
    SequenceId id = nextRun_++;
    // The promise fields and the map record must be in place before the first resume: the
    // awaitables read the former and runAlive() looks up the latter. Ids start at 1, so 0 can mean
    // "no run".
    root.promise().scheduler = this;
    root.promise().run = id;
    runs_.emplace(id, Run{root, owner.weak_from_this(), owner.epoch_, false});
    resume(id, root);
    if (g_resumeDepth == 0 && !ticking_) reap();
    return id;
}

// The run's waiting entry is left where it is. A run stopped early in a 60 s wait keeps its timer,
// and tick() releases the slot when that timer comes due.
void Scheduler::stop(SequenceId id) {
    auto it = runs_.find(id);
    if (it == runs_.end()) return;
    markDead(id, it->second);
    if (g_resumeDepth == 0 && !ticking_) reap();
}

void Scheduler::invoke(Component& owner, std::function<void()> fn, float delay, float rate,
                       bool repeat) {
    Entry e;
    e.call = std::move(fn);
    e.owned = true;
    e.owner = owner.weak_from_this();
    // A snapshot of the owner's counter: once the counter moves on, entryAlive() rejects every
    // call made under the old value.
    e.invokeEpoch = owner.invokeEpoch_;
    e.repeat = repeat;
    e.rate = rate > 0 ? rate : 0;
    std::uint32_t slot = allocate(std::move(e));
    pushTimer(slot, time_.time() + std::max(0.0f, delay), false);
}

void Scheduler::callAfter(float delay, std::function<void()> fn, bool realtime) {
    Entry e;
    e.call = std::move(fn);
    std::uint32_t slot = allocate(std::move(e));
    double now = realtime ? time_.realtimeSinceStartup() : time_.time();
    pushTimer(slot, now + std::max(0.0f, delay), realtime);
}

// A repeating call is put back in its heap before it runs, so it counts as pending even when asked
// from inside itself.
bool Scheduler::isInvoking(const Component& owner) const {
    for (const auto* heap : {&gameHeap_, &realHeap_})
        for (const Timer& t : *heap) {
            const Entry& e = entries_[t.slot];
            if (e.owned && e.call && e.owner.lock().get() == &owner && entryAlive(e)) return true;
        }
    return false;
}

void Scheduler::suspend(Sequence::CoHandle leaf, WaitKind kind, float seconds,
                        std::function<bool()> condition) {
    Entry e;
    // A nested step carries its root's run id, so the entry lives and dies with the whole run
    // while leaf names the innermost coroutine to resume.
    e.run = leaf.promise().run;
    e.leaf = leaf;
    e.kind = kind;
    e.condition = std::move(condition);
    std::uint32_t slot = allocate(std::move(e));
    switch (kind) {
        case WaitKind::GameTime:
            pushTimer(slot, time_.time() + std::max(0.0f, seconds), false);
            break;
        case WaitKind::RealTime:
            pushTimer(slot, time_.realtimeSinceStartup() + std::max(0.0f, seconds), true);
            break;
        default:
            frameWaits_.push_back(FrameWait{nextOrder_++, time_.frameCount(), slot});
            break;
    }
}

void Scheduler::failed(SequenceId run) {
    std::string what = "unknown exception";
    try {
        // Valid only while an exception is being handled, as it is in unhandled_exception(); the
        // rethrow recovers its message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_.error("A timed sequence ended with an exception: " + what);
    auto it = runs_.find(run);
    if (it != runs_.end()) markDead(run, it->second);
}

void Scheduler::markDead(SequenceId id, Run& run) {
    // The flag keeps an id from entering dead_ twice.
    if (run.dead) return;
    run.dead = true;
    dead_.push_back(id);
}

bool Scheduler::runAlive(SequenceId id) const {
    auto it = runs_.find(id);
    if (it == runs_.end() || it->second.dead) return false;
    auto owner = it->second.owner.lock();
    return owner && owner->epoch_ == it->second.epoch && !owner->finalized_;
}

bool Scheduler::entryAlive(const Entry& e) const {
    if (e.run) return runAlive(e.run);
    if (!e.owned) return true;
    auto owner = e.owner.lock();
    return owner && owner->invokeEpoch_ == e.invokeEpoch && !owner->finalized_;
}

// The raised depth keeps reap() from destroying a frame that is still executing. The leaf may be a
// nested step, so the end of the run is judged by the root.
void Scheduler::resume(SequenceId run, std::coroutine_handle<> leaf) {
    if (!runAlive(run)) return;
    ++g_resumeDepth;
    leaf.resume();
    --g_resumeDepth;
    auto it = runs_.find(run);  // the map may have grown meanwhile
    if (it != runs_.end() && it->second.root.done()) markDead(run, it->second);
}

void Scheduler::collectDue(std::vector<Timer>& heap, double now, std::vector<Due>& out) {
    std::int64_t frame = time_.frameCount();
    std::vector<Timer> tooNew;  // made this frame: they wait for the next one
    while (!heap.empty() && heap.front().due <= now + kDueSlack) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        Timer t = heap.back();
        heap.pop_back();
        // A timer made in frame 10 with no delay is already due in frame 10, yet is set aside and
        // pushed back, so it runs in frame 11 at the earliest.
        if (t.frame >= frame)
            tooNew.push_back(t);
        else
            out.push_back(Due{t.order, t.slot});
    }
    for (const Timer& t : tooNew) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
}

void Scheduler::tick() {
    ticking_ = true;
    std::int64_t frame = time_.frameCount();
    due_.clear();
    collectDue(gameHeap_, time_.time(), due_);
    collectDue(realHeap_, time_.realtimeSinceStartup(), due_);
    if (!frameWaits_.empty()) {
        std::size_t keep = 0;
        for (const FrameWait& w : frameWaits_) {
            if (w.frame < frame)
                due_.push_back(Due{w.order, w.slot});
            else
                frameWaits_[keep++] = w;
        }
        frameWaits_.resize(keep);
    }
    // Order of scheduling decides, not due time: a frame wait numbered 3 runs before a timer
    // numbered 7 even if that timer expired first.
    std::sort(due_.begin(), due_.end(),
              [](const Due& a, const Due& b) { return a.order < b.order; });

    // Resumptions may schedule more; the due list is a copy taken before any of them runs.
    std::vector<Due> due;
    due.swap(due_);
    for (const Due& d : due) {
        Entry& e = entries_[d.slot];
        if (!entryAlive(e)) {
            release(d.slot);
            continue;
        }
        WaitKind kind = e.kind;
        if (kind == WaitKind::Until || kind == WaitKind::While) {
            // Copied because the condition may schedule work, which can move entries_ under the
            // reference; later lines index the table again for the same reason.
            auto condition = e.condition;
            bool holds = condition ? condition() : true;
            bool ready = kind == WaitKind::Until ? holds : !holds;
            if (!ready) {
                // The old order number is kept, and the earlier frame stamp lets the next tick
                // test the condition again.
                frameWaits_.push_back(FrameWait{d.order, frame - 1, d.slot});
                continue;
            }
        }
        if (entries_[d.slot].run) {
            SequenceId run = entries_[d.slot].run;
            auto leaf = entries_[d.slot].leaf;
            // Released after run and leaf are copied out, and before resuming, so the coroutine's
            // next wait can reuse the slot.
            release(d.slot);
            resume(run, leaf);
        } else {
            auto call = entries_[d.slot].call;
            if (entries_[d.slot].repeat) {
                Entry& r = entries_[d.slot];
                // Counted from the previous due time, not from now, so lateness does not add up:
                // due at 1.0 with rate 0.5 and run at 1.03, it is next due at 1.5. With rate 0 it
                // runs once per frame.
                pushTimer(d.slot, r.due + (r.rate > 0 ? r.rate : 0), r.realtime);
            } else {
                release(d.slot);
            }
            if (call) call();
        }
    }
    due.clear();
    due_.swap(due);
    // Conditions that were not ready keep their place in scheduling order.
    std::sort(frameWaits_.begin(), frameWaits_.end(),
              [](const FrameWait& a, const FrameWait& b) { return a.order < b.order; });
    ticking_ = false;
    reap();
}

void Scheduler::reap() {
    if (g_resumeDepth != 0) return;
    if (sweepNeeded_) {
        sweepNeeded_ = false;
        // An ended owner does not list its runs, so this one pass over all of them finds those
        // with a missing, finalized or newer-epoch owner.
        for (auto& [id, run] : runs_) {
            auto owner = run.owner.lock();
            if (!owner || owner->epoch_ != run.epoch || owner->finalized_) markDead(id, run);
        }
    }
    // Only the runs that died are visited: a frame with thousands of waiting sequences and no
    // ended one costs nothing here.
    if (dead_.empty()) return;
    std::vector<SequenceId> ids;
    // Taken out first, because destructors run below may stop other sequences and add to dead_.
    ids.swap(dead_);
    std::vector<Sequence::CoHandle> doomed;
    doomed.reserve(ids.size());
    for (SequenceId id : ids) {
        auto it = runs_.find(id);
        if (it == runs_.end()) continue;
        // Only the root needs destroying: a nested frame is owned by the awaiter inside its
        // parent's frame and goes with it.
        doomed.push_back(it->second.root);
        runs_.erase(it);
    }
    // The map no longer knows these runs, so a destructor in a frame that stops or starts
    // sequences finds a consistent scheduler.
    for (auto h : doomed)
        h.destroy();
}

}  // namespace sc
