#pragma once
// Event lists: what a button click or a trigger does. Two kinds of entries:
//   scene-bound calls  written in the scene file: a target object, a component type name (or
//                      "SceneObject" for the object itself), an operation registered for that
//                      type and an optional static argument;
//   listeners          added by code at run time.
// invoke() runs the scene-bound calls in order, then the listeners. A call whose target is gone
// or that fails logs an error and the rest still run. removeAllListeners() drops the listeners
// only: the calls written in the scene stay.
//
// Scene form: [{"target": {"ref": "id"}, "component": "Spinner", "op": "Reverse", "arg": 3}]
// "arg" is optional; 3 is an int and 3.0 a float ("argType": "float" forces the kind), a
// {"ref": ...} or {"path": ...} is an object reference.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/handle.h"

namespace sc {

class SceneObject;

// The static argument of a scene-bound call.
class EventArg {
public:
    enum class Kind { None, Int, Float, String, Bool, Object };

    EventArg() = default;
    EventArg(int v) : v_(v) {}
    EventArg(float v) : v_(v) {}
    EventArg(bool v) : v_(v) {}
    EventArg(std::string v) : v_(std::move(v)) {}
    EventArg(const char* v) : v_(std::string(v)) {}
    EventArg(Handle<SceneObject> v) : v_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    // Each reads the value of its kind; asFloat also reads an int.
    int asInt() const { return std::get<int>(v_); }
    float asFloat() const;
    bool asBool() const { return std::get<bool>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const Handle<SceneObject>& asObject() const { return std::get<Handle<SceneObject>>(v_); }

private:
    // Order matches Kind.
    std::variant<std::monostate, int, float, std::string, bool, Handle<SceneObject>> v_;
};

// "none", "int", "float", "string", "bool", "object"
const char* toString(EventArg::Kind kind);

struct EventCall {
    Handle<SceneObject> target;
    std::string component;  // registered type name, a base name, or "SceneObject"
    std::string op;
    EventArg arg;
};

class EventList {
public:
    // Scene-bound calls (the loader fills these; code may add more).
    std::vector<EventCall>& calls() { return calls_; }
    const std::vector<EventCall>& calls() const { return calls_; }
    void addCall(EventCall call) { calls_.push_back(std::move(call)); }

    // The object whose engine's log hears about calls whose target is gone (the loader sets it
    // to the object that holds the list).
    void setOwner(Handle<SceneObject> owner) { owner_ = std::move(owner); }
    const Handle<SceneObject>& owner() const { return owner_; }

    // Run-time listeners. The id removes one listener.
    int addListener(std::function<void()> fn);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // The calls, then the listeners. Entries added or removed while invoking take effect on the
    // next invoke.
    void invoke();

private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<EventCall> calls_;
    std::vector<Listener> listeners_;
    Handle<SceneObject> owner_;
    int nextListener_ = 1;
};

}  // namespace sc
