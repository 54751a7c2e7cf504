// Loading a large scene file: 5,000 objects with two components each (several fields, object,
// transform and component references, an event list), ~3.7 MB. Compares the full load (read,
// parse, build, resolve references, activate) with simdjson's bare parse of the same text.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/data/content_files.h"
#include "platform/data/scene_loader.h"
#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace {

// Written as text in the scene, "Forward" for odd parts and "Idle" for even ones, so each load
// also looks up an enumeration name.
enum class Drive { Idle, Forward, Reverse };

// Carries one field of each common kind, so that loading it runs numbers, a vector, an
// enumeration, references, text and a colour through the loader.
class Wheel : public sc::Component {
public:
    float radius = 0.5f, torque = 0, maxSpeed = 0;
    sc::Vector3 axis;
    Drive drive = Drive::Idle;
    // Both handles are written as {"ref": "oN"}; the handle's type decides whether that object's
    // transform or the object itself is meant.
    sc::Handle<sc::Transform> hub;
    sc::Handle<sc::SceneObject> body;
    std::string label;
    sc::Color tint;
    void Brake() { torque = 0; }

protected:
    // Needs both fields filled in first: part 1, with maxSpeed 9.5 and radius 0.4, gets 3.8, while
    // the defaults would give 0.
    void awake() override { spin = maxSpeed * radius; }
    float spin = 0;
};

// Adds what Wheel lacks: an array, a rotation, a reference to another component and an event list
// with bound calls.
class Sensor : public sc::Component {
public:
    float range = 1;
    int mask = 0;
    bool armed = false;
    sc::Quaternion facing;
    std::vector<sc::Vector3> points;
    sc::Handle<Wheel> wheel;
    sc::EventList onHit;
    void Arm(bool on) { armed = on; }
};

// The names given here must match the keys and type names that writeObject emits, since the text
// refers to fields and ops by name alone.
void registerTypes() {
    auto& r = sc::TypeRegistry::instance();
    r.enumeration<Drive>(
        "Drive", {{"Idle", Drive::Idle}, {"Forward", Drive::Forward}, {"Reverse", Drive::Reverse}});
    r.component<Wheel>()
        .field("radius", &Wheel::radius)
        .field("torque", &Wheel::torque)
        .field("maxSpeed", &Wheel::maxSpeed)
        .field("axis", &Wheel::axis)
        .field("drive", &Wheel::drive)
        .field("hub", &Wheel::hub)
        .field("body", &Wheel::body)
        .field("label", &Wheel::label)
        .field("tint", &Wheel::tint)
        .op("Brake", &Wheel::Brake);
    r.component<Sensor>()
        .field("range", &Sensor::range)
        .field("mask", &Sensor::mask)
        .field("armed", &Sensor::armed)
        .field("facing", &Sensor::facing)
        .field("points", &Sensor::points)
        .field("wheel", &Sensor::wheel)
        .field("onHit", &Sensor::onHit)
        .op("Arm", &Sensor::Arm);
}

constexpr int kObjects = 5000;
// Must divide kObjects, because makeScene writes whole groups: 5,000 / 5 gives 1,000 roots and
// 4,000 children.
constexpr int kGroup = 5;  // a root and four children

// Keeps four significant digits, so the last part's x of 1249.75 is written as 1250. Values from
// 10,000 up would switch to exponent form.
std::string f3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// One object as the level tools write it: a line for the object, one per component part.
void writeObject(std::string& out, int i, const std::string& indent, bool hasChildren) {
    // The ids wrap around: part 0 has o4999 as prev and part 4999 has o0 as next. References to
    // next mostly point at objects further on in the text, so they cannot be resolved in one
    // forward pass.
    const std::string id = "o" + std::to_string(i);
    const std::string next = "o" + std::to_string((i + 1) % kObjects);
    const std::string prev = "o" + std::to_string((i + kObjects - 1) % kObjects);
    const std::string in = indent + "   ";
    out += indent + "{\"name\": \"Part " + std::to_string(i) + "\", \"id\": \"" + id + "\", " +
           (i % 3 ? "" : "\"tag\": \"Machine\", ") + "\"layer\": " + std::to_string(i % 8) + ",\n";
    out += indent + " \"transform\": {\"position\": [" + f3(i * 0.25) + ", " + f3((i % 7) * 0.5) +
           ", " + f3(-i * 0.125) + "], \"rotation\": [0, " + f3(i % 360) +
           ", 0], \"scale\": [1, 1, 1]},\n";
    out += indent + " \"components\": [\n";
    // hub points back at the part's own object and body at the previous one, which gives both a
    // self reference and a backward one.
    out += in + "{\"type\": \"Wheel\", \"radius\": " + f3(0.3 + (i % 5) * 0.1) +
           ", \"torque\": " + f3(120 + i % 50) + ", \"maxSpeed\": " + f3(8.5 + i % 3) +
           ", \"axis\": [1, 0, 0], \"drive\": \"" + (i % 2 ? "Forward" : "Idle") + "\",\n" + in +
           " \"label\": \"wheel-" + std::to_string(i) +
           "\", \"tint\": \"#3366CCFF\", \"hub\": {\"ref\": \"" + id +
           "\"}, \"body\": {\"ref\": \"" + prev + "\"}},\n";
    // facing is a quaternion field given as three numbers, so the load has to convert it. Of the
    // two event entries, one calls Brake on the next part's Wheel without an argument, the other
    // calls Arm on this part's own Sensor with false.
    out += in + "{\"type\": \"Sensor\", \"range\": " + f3(2.5 + i % 4) +
           ", \"mask\": " + std::to_string(1 << (i % 8)) +
           ", \"armed\": " + (i % 4 ? "true" : "false") + ", \"facing\": [0, " + f3(i % 90) +
           ", 0],\n" + in +
           " \"points\": [[0, 0, 1], [0.5, 0, 1.5], [1, 0, 2]], \"wheel\": {\"ref\": \"" + next +
           "\"},\n" + in + " \"onHit\": [{\"target\": {\"ref\": \"" + next +
           "\"}, \"component\": \"Wheel\", \"op\": \"Brake\"},\n" + in +
           "           {\"target\": {\"ref\": \"" + id +
           "\"}, \"component\": \"Sensor\", \"op\": \"Arm\", \"arg\": false}]}]";
    // A root is left open here so that makeScene can append its children array and close it.
    if (!hasChildren) out += "}";
}

std::string makeScene() {
    std::string out = "{\"objects\": [\n";
    for (int i = 0; i < kObjects; i += kGroup) {
        writeObject(out, i, "  ", true);
        out += ",\n   \"children\": [\n";
        // The last child, k = 4, is followed by "]}", which ends the children array and then the
        // root that writeObject left open.
        for (int k = 1; k < kGroup; ++k) {
            writeObject(out, i + k, "    ", false);
            out += k + 1 < kGroup ? ",\n" : "]}";
        }
        out += i + kGroup < kObjects ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

// Built once, on first use, and shared by reference, so both benchmarks read identical bytes.
const std::string& sceneText() {
    static const std::string text = [] {
        std::string s = makeScene();
        std::string padded;
        // simdjson reads past the end of its input and copies a string that lacks spare capacity.
        // Reserving the padding keeps that copy out of the parse times.
        padded.reserve(s.size() + simdjson::SIMDJSON_PADDING);
        padded.assign(s);
        return padded;
    }();
    return text;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = sceneText();
    // Kept across iterations so that its buffers are reused. A parsed root points into them and is
    // valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// The full load into an engine's scene (build and activate), timed by hand so that making and
// tearing down each engine is left out; each round also times a bare parse for the ratio.
void BM_SceneLoad(benchmark::State& state) {
    registerTypes();
    using Clock = std::chrono::steady_clock;
    const std::string& text = sceneText();
    auto content = std::make_shared<sc::MemoryContent>();
    // This path is what the scene name "Big" passed to loadNow leads to, so the two must change
    // together.
    content->add("scenes/Big.json", text);
    auto source = std::make_shared<sc::FileSceneSource>(content);
    simdjson::dom::parser parser;
    double parseTotal = 0, loadTotal = 0;
    for (auto _ : state) {
        // Declared before the engine, which holds its address, so that it is destroyed after it.
        sc::Log log;
        auto engine = std::make_unique<sc::Engine>(sc::EngineServices{&log});
        engine->scenes().setSource(source);

        auto t0 = Clock::now();
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
        auto t1 = Clock::now();
        // Reads the text from memory, so no disk time enters the load figure.
        sc::Result<void> loaded = engine->scenes().loadNow("Big");
        auto t2 = Clock::now();
        if (!loaded) {
            state.SkipWithError(loaded.error().c_str());
            break;
        }
        double parse = std::chrono::duration<double>(t1 - t0).count();
        double load = std::chrono::duration<double>(t2 - t1).count();
        parseTotal += parse;
        loadTotal += load;
        state.SetIterationTime(load);
        // Counts children as well as roots: a load that kept only the 1,000 roots would fail here.
        if (engine->scenes().activeScene()->objects().size() != kObjects)
            state.SkipWithError("wrong object count");
        engine.reset();
    }
    // Turns the summed seconds into a mean per round. The ratio needs no division by n, as it
    // cancels out: 40 ms of load over 4 ms of parse gives 10 for any number of rounds.
    double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["parse_ms"] = parseTotal / n * 1e3;
    state.counters["load_ms"] = loadTotal / n * 1e3;
    state.counters["ratio"] = parseTotal > 0 ? loadTotal / parseTotal : 0;
}
// With manual time the reported figure is the load passed to SetIterationTime; the parse shows up
// only in the counters.
BENCHMARK(BM_SceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
