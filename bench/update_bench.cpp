// Per-frame cost of the engine core: update dispatch, and game-time waits that are not yet due.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace {

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

class Spinner : public sc::Component {
public:
    int turns = 0;

protected:
    void update() override { ++turns; }
};

// Owns sequences; no per-frame callbacks of its own, so it leaves the update lists.
class Holder : public sc::Component {};

sc::Sequence waitLong() {
    co_await sc::WaitSeconds{1e6f};
}

// (a) 10,000 components with a trivial update: the frame time per component.
void BM_UpdateDispatch(benchmark::State& state) {
    sc::Log log;
    sc::Engine engine({&log});
    for (int i = 0; i < kCount; ++i)
        engine.createObject("Spinner").addComponent<Spinner>();
    engine.frame(kFrame);  // starts, and the unused callbacks leave their lists
    for (auto _ : state)
        engine.frame(kFrame);
    state.counters["components"] = kCount;
    state.counters["ns_per_component"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// Two engines alike but for 10,000 sequences waiting 1e6 s in one of them.
struct WaitWorld {
    sc::Log log;
    sc::Engine engine{{&log}};
    explicit WaitWorld(int waits) {
        constexpr int kHolders = 100;
        std::vector<Holder*> holders;
        for (int i = 0; i < kHolders; ++i)
            holders.push_back(&engine.createObject("Holder").addComponent<Holder>());
        for (int i = 0; i < waits; ++i)
            holders[i % kHolders]->startSequence(waitLong());
        engine.frame(kFrame);
    }
};

// (b) The extra frame cost of 10,000 pending game-time waits, per wait. Frames of both engines
// alternate in batches so drift in the machine hits both alike.
void BM_PendingWaits(benchmark::State& state) {
    WaitWorld with(kCount), without(0);
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 64;
    double withNs = 0, withoutNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            with.engine.frame(kFrame);
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            without.engine.frame(kFrame);
        auto t2 = Clock::now();
        withNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        withoutNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    double frames = static_cast<double>(state.iterations()) * kBatch;
    state.counters["waits"] = static_cast<double>(with.engine.scheduler().pendingTimers());
    state.counters["frame_ns_with"] = withNs / frames;
    state.counters["frame_ns_without"] = withoutNs / frames;
    state.counters["extra_ns_per_frame"] = (withNs - withoutNs) / frames;
    state.counters["extra_ns_per_wait"] = (withNs - withoutNs) / frames / kCount;
}
BENCHMARK(BM_PendingWaits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
