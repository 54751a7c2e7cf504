/*
 * Keeps the first error of a load, queues references and remembers type look-ups. The fail methods
 * return false so that a reader can record a message and give up in one statement. They build the
 * message from the current label and path, then add one "from" note per open file, innermost
 * first, while failAt uses the place stored by defer.
 */
#include "platform/data/load_state.h"

#include "platform/data/load_choices.h"
#include "platform/data/type_registry.h"

namespace sc::detail {

namespace {
void appendPlace(std::string& out, std::string_view label, const std::string& pointer,
                 std::string_view what) {
    out += label;
    out += ": ";
    if (!pointer.empty()) {
        out += pointer;
        out += ": ";
    }
    out += what;
}

void appendFrom(std::string& out, std::string_view label, const JsonPath& path) {
    if (label.empty()) return;
    out += " (from ";
    out += label;
    std::string ptr = path.pointer();
    if (!ptr.empty()) out += ": " + ptr;
    out += ")";
}
}  // namespace

bool IdScope::inSkipped(std::string_view id) const {
    for (std::string_view prefix : skipped)
        if (idWithin(id, prefix)) return true;
    return false;
}

bool LoadState::fail(std::string_view what) {
    // Later failures are often results of the first one, so they don't replace it.
    if (!error.empty()) return false;
    appendPlace(error, label, path.pointer(), what);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        appendFrom(error, it->outerLabel, it->outerPath);
    return false;
}

bool LoadState::failWithin(std::string message) {
    if (!error.empty()) return false;
    error = std::move(message);
    appendFrom(error, label, path);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        appendFrom(error, it->outerLabel, it->outerPath);
    return false;
}

bool LoadState::failAt(const PendingRef& ref, std::string_view what) {
    if (!error.empty()) return false;
    // Reading is over when references are resolved, so the current path says nothing about this
    // one; the place comes from the nodes frozen in defer.
    appendPlace(error, ref.label, jsonPointer(places, ref.where), what);
    return false;
}

void LoadState::defer(PendingRef ref) {
    // The reader moves on after this call, so place, label, scope and field are copied into the
    // reference now. The label is a view and needs text that lives until resolving ends.
    ref.where = path.freeze(places);
    ref.label = label;
    ref.scope = scope;
    ref.fieldRoot = fieldRoot;
    pending.push_back(ref);
}

const TypeInfo* LoadState::typeNamed(std::string_view name) {
    for (const NamedType& t : named_)
        if (t.name == name) return t.info;
    // Unknown names aren't remembered, and after 16 entries further types go to the registry each
    // time.
    const TypeInfo* info = registry.find(name);
    // Names point into the parsed files, which outlive the load; a short list stays fast.
    if (info && named_.size() < 16) named_.push_back(NamedType{name, info});
    return info;
}

const TypeInfo* LoadState::typeOf(const std::type_info& type) {
    for (const CppType& t : cpp_)
        if (t.type == &type) return t.info;
    const TypeInfo* info = registry.find(type);
    if (info && cpp_.size() < 16) cpp_.push_back(CppType{&type, info});
    return info;
}

}  // namespace sc::detail
