/*
 * Ties C++ members to the names used in JSON, so that the loader can fill fields and call
 * operations by name. registerTestTypes has to run before text that names these types is loaded.
 * Operations leave their trace in the component they were called on, while waking leaves it in a
 * list shared by the whole process.
 */
#pragma once
// Component types the data tests load: one field of every kind (Probe), a base type with a
// field and an operation (Behaviour), a component whose operations record their calls
// (Spinner), and one that notes what it saw when it woke (WakeProbe).
#include <string>
#include <vector>

#include "platform/data/type_registry.h"
#include "platform/scene/scene_object.h"

namespace sc::test {

// The gap between 1 and 5 is used by the tests: the number 1 loads as Sea, while 2 is refused as
// undefined.
enum class Mode { Road = 0, Sea = 1, Sky = 5 };

// These defaults show up in dumps: an entry {"count": 1} comes back with weight 0, mode Road and
// no marks.
struct Stats {
    int count = 0;
    float weight = 0;
    Mode mode = Mode::Road;
    std::vector<int> marks;
};

class Behaviour : public Component {
public:
    float power = 0;
    std::vector<std::string> calls;  // what the operations were called with, in order
    // std::to_string prints six decimals, so Boost(1.5f) is noted as "Boost 1.500000".
    void Boost(float by) { calls.push_back("Boost " + std::to_string(by)); }
};

class Spinner : public Behaviour {
public:
    float speed = 0;
    Handle<SceneObject> target;
    void Reverse() { calls.push_back("Reverse"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel " + s); }
    void SetOn(bool on) { calls.push_back(on ? "SetOn true" : "SetOn false"); }
    // An empty handle is noted as "-", so a call with no object can still be told apart from no
    // call.
    void Point(Handle<SceneObject> o) { calls.push_back("Point " + (o ? o->name() : "-")); }
    // Same as Point but with a raw pointer parameter, to cover both ways an operation can take an
    // object.
    void Raw(SceneObject* o) { calls.push_back("Raw " + (o ? o->name() : "-")); }
    int Answer() const { return 42; }  // return values are ignored
};

class Probe : public Component {
public:
    bool b = false;
    int i = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion q;
    Color c;
    Mode mode = Mode::Road;
    Stats stats;
    std::vector<Stats> statsList;
    std::vector<Vector3> points;
    std::vector<Handle<SceneObject>> objs;
    Handle<SceneObject> obj;
    Handle<Transform> xform;
    Handle<Spinner> spinner;
    // Typed to the base class, so it can hold a Spinner as well.
    Handle<Behaviour> behaviour;
    EventList onFire;
};

// What each WakeProbe saw in awake, across the test.
inline std::vector<std::string>& wakeNotes() {
    // One list for the process, created on first use. It outlives scenes and engines, so notes
    // pile up until something clears them.
    static std::vector<std::string> notes;
    return notes;
}

class WakeProbe : public Component {
public:
    int value = 0;
    Handle<SceneObject> other;

protected:
    void awake() override {
        // Reads the members at the moment of waking, so a field or reference set too late would
        // show as 0 or "-".
        wakeNotes().push_back(object().name() + " value=" + std::to_string(value) +
                              " other=" + (other ? other->name() : "-"));
    }
};

inline void registerTestTypes() {
    auto& r = TypeRegistry::instance();
    r.enumeration<Mode>("Mode", {{"Road", Mode::Road}, {"Sea", Mode::Sea}, {"Sky", Mode::Sky}});
    r.record<Stats>("Stats")
        .field("count", &Stats::count)
        .field("weight", &Stats::weight)
        .field("mode", &Stats::mode)
        .field("marks", &Stats::marks);
    r.component<Behaviour>().field("power", &Behaviour::power).op("Boost", &Behaviour::Boost);
    // Naming the base brings "power" into Spinner's fields and lets a Spinner fill a
    // Handle<Behaviour>.
    r.component<Spinner>()
        .base("Behaviour")
        .field("speed", &Spinner::speed)
        .field("target", &Spinner::target)
        .op("Reverse", &Spinner::Reverse)
        .op("Count", &Spinner::Count)
        .op("SetSpeed", &Spinner::SetSpeed)
        .op("SetLabel", &Spinner::SetLabel)
        .op("SetOn", &Spinner::SetOn)
        .op("Point", &Spinner::Point)
        .op("Raw", &Spinner::Raw)
        .op("Charge", &Behaviour::Boost)  // a base class's member
        .op("Answer", &Spinner::Answer);
    r.component<Probe>()
        .field("b", &Probe::b)
        .field("i", &Probe::i)
        .field("f", &Probe::f)
        .field("d", &Probe::d)
        .field("s", &Probe::s)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("v4", &Probe::v4)
        .field("q", &Probe::q)
        .field("c", &Probe::c)
        .field("mode", &Probe::mode)
        .field("stats", &Probe::stats)
        .field("statsList", &Probe::statsList)
        .field("points", &Probe::points)
        .field("objs", &Probe::objs)
        .field("obj", &Probe::obj)
        .field("xform", &Probe::xform)
        .field("spinner", &Probe::spinner)
        .field("behaviour", &Probe::behaviour)
        .field("onFire", &Probe::onFire);
    r.component<WakeProbe>().field("value", &WakeProbe::value).field("other", &WakeProbe::other);
}

}  // namespace sc::test
