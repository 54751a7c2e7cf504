#include "platform/data/event_list.h"

#include <iostream>

#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sc {

float EventArg::asFloat() const {
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return std::get<float>(v_);
}

const char* toString(EventArg::Kind kind) {
    switch (kind) {
        case EventArg::Kind::None:
            return "none";
        case EventArg::Kind::Int:
            return "int";
        case EventArg::Kind::Float:
            return "float";
        case EventArg::Kind::String:
            return "string";
        case EventArg::Kind::Bool:
            return "bool";
        case EventArg::Kind::Object:
            return "object";
    }
    return "?";
}

int EventList::addListener(std::function<void()> fn) {
    listeners_.push_back(Listener{nextListener_, std::move(fn)});
    return nextListener_++;
}

void EventList::removeListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
}

namespace {
// The log of whichever object of the list is still alive; a list whose objects are all gone
// still says so, on stderr.
void reportError(const Handle<SceneObject>& owner, const std::vector<EventCall>& calls,
                 const std::string& text) {
    SceneObject* any = owner.get();
    for (std::size_t i = 0; !any && i < calls.size(); ++i)
        any = calls[i].target.get();
    if (any)
        any->engine().log().error(text);
    else
        std::cerr << "[error] " << text << '\n';
}
}  // namespace

void EventList::invoke() {
    // Copies: a call or listener may change this list (or free its owner's component at the end
    // of the frame); changes apply from the next invoke.
    const std::vector<EventCall> calls = calls_;
    const std::vector<Listener> listeners = listeners_;
    const Handle<SceneObject> owner = owner_;
    const TypeRegistry& registry = TypeRegistry::instance();
    for (const EventCall& call : calls) {
        SceneObject* target = call.target.get();
        if (!target) {
            reportError(owner, calls,
                        "Event call " + call.component + "." + call.op + ": the target is gone");
            continue;
        }
        Result<void> r = registry.call(*target, call.component, call.op, call.arg);
        if (!r) target->engine().log().error("Event call failed: " + r.error());
    }
    for (const Listener& l : listeners)
        l.fn();
}

}  // namespace sc
