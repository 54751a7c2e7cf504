/*
 * Turns parsed JSON elements into C++ values behind a `void*`, with the field's ValueType choosing
 * the reader. readValue is the dispatcher; records and lists call back into it for their members,
 * so nesting in the data becomes recursion here. LoadState is handed down the calls and carries
 * the current path, the failure message, the type lookups and the deferred references. A reference
 * is only noted with the address it will be written to, so that memory must stay where it is until
 * the reference is resolved. Nothing is rolled back on failure: a destination may be left partly
 * written.
 */
#include "platform/data/value_reader.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "platform/data/type_registry.h"
#include "platform/services/float_text.h"

namespace sc::detail {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

const char* jsonKind(element v) {
    // simdjson keeps signed, unsigned and floating numbers apart. JSON has a single number type,
    // so the three share one word in messages.
    switch (v.type()) {
        case element_type::ARRAY:
            return "array";
        case element_type::OBJECT:
            return "object";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return "number";
        case element_type::STRING:
            return "string";
        case element_type::BOOL:
            return "boolean";
        case element_type::NULL_VALUE:
            return "null";
    }
    return "?";
}

namespace {

// Shortest text that reads back as the same number ("2.5", not "2.500000").
std::string num(double d) {
    return shortestText(d);
}

// Names the kind of the value found and not its content, as in "expected a string, got number". It
// hands back the result of fail(), so a reader can report and leave in one return statement.
bool expected(LoadState& s, std::string_view what, element v) {
    std::string msg = "expected ";
    msg += what;
    msg += ", got ";
    msg += jsonKind(v);
    return s.fail(msg);
}

bool readDouble(LoadState& s, element v, double& out) {
    // simdjson's get() returns an error code, so a true condition is the failure branch here and
    // in the other readers.
    if (v.get_double().get(out)) return expected(s, "a number", v);  // ints read as numbers too
    return true;
}

// Converting a double beyond the float range is undefined in C++, so this check has to come before
// the cast. Both limits are included: 1e39 is refused, while a tiny value such as 1e-60 passes and
// merely loses its precision.
bool fitsFloat(double d) {
    return d <= std::numeric_limits<float>::max() && d >= -std::numeric_limits<float>::max();
}

bool readFloat(LoadState& s, element v, float& out) {
    double d = 0;
    if (!readDouble(s, v, d)) return false;
    if (!fitsFloat(d)) return s.fail("number " + num(d) + " is out of range for a float");
    out = static_cast<float>(d);
    return true;
}

// [x, y, ...] of exactly n numbers (or, with `alt`, of alt numbers). Returns the count read.
std::size_t readFloats(LoadState& s, element v, float* out, std::size_t n, std::size_t alt,
                       std::string_view what) {
    array a;
    std::size_t count = 0;
    // The size is taken only once the element is known to be an array; otherwise count stays 0.
    // With n = 3 and alt = 4, an array of two numbers ends up here and reports "got array of 2".
    // Callers that accept one length pass it as both n and alt.
    if (v.get_array().get(a) || ((count = a.size()) != n && count != alt)) {
        std::string msg = "expected ";
        msg += what;
        msg += ", got ";
        msg += jsonKind(v);
        if (v.type() == element_type::ARRAY) msg += " of " + std::to_string(count);
        s.fail(msg);
        return 0;
    }
    std::size_t i = 0;
    for (element e : a) {
        double d;
        // The count check above guarantees that `out` has room for each element, so i needs no
        // bound of its own.
        if (e.get_double().get(d) || !fitsFloat(d)) {
            PathScope at(s.path, i);  // only a failure needs the element's place
            // Reads the failed element a second time just to record the fitting message, either a
            // wrong kind or a number out of range, with the index in the path. The returned 0
            // tells the caller that the failure is already reported.
            readFloat(s, e, out[i]);
            return 0;
        }
        out[i++] = static_cast<float>(d);
    }
    return i;
}

// The length of the array decides its meaning: three numbers are Euler angles, four are quaternion
// components, which are normalized before they are stored.
bool readQuaternion(LoadState& s, element v, Quaternion& q) {
    float f[4];
    std::size_t n =
        readFloats(s, v, f, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    if (n == 3) {
        q = Quaternion::euler(f[0], f[1], f[2]);
        return true;
    }
    // Here n is 0 and readFloats has recorded the message, so a second one is not added.
    if (n != 4) return false;
    float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3]);
    // The division below needs a length clearly above zero. [0, 0, 0, 2] has length 2 and is
    // stored as (0, 0, 0, 1), whereas [0, 0, 0, 0] is refused.
    if (!(len > 1e-6f)) return s.fail("a quaternion of zero length is no rotation");
    q = Quaternion(f[0] / len, f[1] / len, f[2] / len, f[3] / len);
    return true;
}

bool readColor(LoadState& s, element v, Color& c) {
    if (v.type() == element_type::STRING) {
        std::string_view text;
        text = v.get_string().value_unsafe();
        if (auto parsed = Color::fromHex(text)) {
            c = *parsed;
            return true;
        }
        return s.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + std::string(text) +
                      "\"");
    }
    // The preset 1 in the last place is the alpha of a three-number colour: [1, 0, 0] becomes (1,
    // 0, 0, 1).
    float f[4] = {1, 1, 1, 1};
    std::size_t n = readFloats(s, v, f, 3, 4, "a colour \"#RRGGBB[AA]\" or [r, g, b(, a)]");
    if (!n) return false;
    c = Color(f[0], f[1], f[2], f[3]);
    return true;
}

std::string memberList(const TypeInfo& e) {
    std::string out;
    for (const EnumMember& m : e.members) {
        if (!out.empty()) out += ", ";
        out += m.name;
    }
    return out;
}

// Accepts a member's name or its number. The value is stored through type.enumSet, since the
// enumeration's real C++ type is not known here. `dest` is written only after the name or number
// has been found valid.
bool readEnum(LoadState& s, const ValueType& type, element v, void* dest) {
    const TypeInfo* e = s.typeOf(*type.cpp);
    if (!e || e->kind != TypeKind::Enum)
        return s.fail("enumeration " + typeNameOf(*type.cpp) + " is not registered");
    if (v.type() == element_type::STRING) {
        std::string_view name;
        name = v.get_string().value_unsafe();
        // A flags enumeration takes several names in one string, so the text is parsed as a
        // combination instead of being looked up as one member.
        if (e->flags) {
            auto combined = parseFlags(*e, name);
            if (!combined)
                return s.fail("'" + std::string(name) + "' is not a " + e->name +
                              " (names joined by \"|\": " + memberList(*e) + ")");
            type.enumSet(dest, *combined);
            return true;
        }
        const EnumMember* m = e->member(name);
        if (!m)
            return s.fail("'" + std::string(name) + "' is not a " + e->name + " (" +
                          memberList(*e) + ")");
        type.enumSet(dest, m->value);
        return true;
    }
    std::int64_t n;
    // Only integers within the signed 64-bit range get through. A number written as 2.0 is a
    // DOUBLE to simdjson and is refused, even though it is whole.
    if (v.type() != element_type::INT64 || v.get_int64().get(n))
        return expected(s, "a " + e->name + " name or number", v);
    // A flags number need not equal a single member, so it counts as known when formatFlags can
    // express it as text. For a plain enumeration a member with exactly this value must exist.
    const bool known = e->flags ? !formatFlags(*e, n).empty() : e->member(n) != nullptr;
    if (!known) return s.fail(std::to_string(n) + " is not a defined " + e->name + " number");
    type.enumSet(dest, n);
    return true;
}

// Sets just the fields the JSON object names; the others keep what they held before. The record
// type must be registered, since its field table gives the type and address of each member.
bool readRecord(LoadState& s, const ValueType& type, element v, void* dest) {
    FieldsSeen seen;
    const TypeInfo* r = s.typeOf(*type.cpp);
    if (!r || r->kind != TypeKind::Record)
        return s.fail("record type " + typeNameOf(*type.cpp) + " is not registered");
    object obj;
    if (v.get_object().get(obj)) return expected(s, "an object (" + r->name + ")", v);
    for (auto [key, value] : obj) {
        PathScope at(s.path, key);
        const FieldInfo* f = r->field(key);
        if (!f) return s.fail("unknown field '" + std::string(key) + "' of " + r->name);
        // Checked before the value is read, because a second read could resize a list that
        // deferred references already point into.
        if (!seen.add(f)) return s.fail("field '" + std::string(key) + "' is given twice");
        // The result is kept rather than returned at once, so that written() runs on failure too:
        // a nested record or list may have changed in part by then.
        const bool read = readValue(s, *f->type, value, f->address(dest));
        if (f->written) f->written();  // also after a part was written
        if (!read) return false;
    }
    return true;
}

// The list ends up with exactly as many elements as the JSON array, and an empty array empties it.
// If element 2 fails, elements 0 and 1 are already read and the list keeps its new size.
bool readList(LoadState& s, const ValueType& type, element v, void* dest) {
    array a;
    if (v.get_array().get(a)) return expected(s, "an array", v);
    // Sized first: deferred references keep element addresses.
    type.resize(dest, a.size());
    std::size_t i = 0;
    for (element e : a) {
        PathScope at(s.path, i);
        if (!readValue(s, *type.element, e, type.at(dest, i))) return false;
        ++i;
    }
    return true;
}

// `value`/`typeEl` are the call's "arg" and "argType" (when given).
bool readArg(LoadState& s, const element* argValue, const element* typeValue, EventArg& arg,
             bool& argGiven) {
    // Reported separately because EventArg() alone cannot tell "no arg" from other cases;
    // checkCall uses it to word its message.
    argGiven = argValue != nullptr;
    std::string_view argType;
    if (typeValue) {
        element typeEl = *typeValue;
        PathScope at(s.path, "argType");
        if (!readString(s, typeEl, argType)) return false;
        // Checked even when no arg follows, so a misspelt argType is reported as such. An empty
        // string gets past only if it is absent from the call: given explicitly, it is refused
        // here.
        if (argType != "none" && argType != "int" && argType != "float" && argType != "string" &&
            argType != "bool" && argType != "object")
            return s.fail("unknown argType '" + std::string(argType) +
                          "' (none, int, float, string, bool, object)");
    }
    // Without an arg, the type may be left out or be "none". The reverse holds below: an arg
    // together with "none" fits no kind and ends in mismatch().
    if (!argGiven) {
        if (!argType.empty() && argType != "none")
            return s.fail("argType '" + std::string(argType) + "' without an arg");
        arg = EventArg();
        return true;
    }
    PathScope at(s.path, "arg");
    element value = *argValue;
    auto mismatch = [&] {
        return s.fail("arg of kind " + std::string(jsonKind(value)) + " does not fit argType '" +
                      std::string(argType) + "'");
    };
    // The JSON kind picks the argument's type, and argType may confirm it. Only for numbers does
    // argType change the outcome, between int and float.
    switch (value.type()) {
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: {
            double d;
            d = value.get_double().value_unsafe();
            // Without an argType the spelling decides: 2 becomes an int and 2.0 a float. With
            // "float", 2 becomes 2.0f; with "int", 2.0 becomes 2 and 2.5 is refused.
            bool isInt = value.type() != element_type::DOUBLE;
            if (argType == "float")
                isInt = false;
            else if (argType == "int") {
                if (d != std::floor(d)) return s.fail("arg " + num(d) + " is not an int");
                isInt = true;
            } else if (!argType.empty()) {
                return mismatch();
            }
            if (isInt) {
                // Compared as doubles, which represent both int limits exactly, and done before
                // the casts below so that they cannot overflow.
                if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                    return s.fail("arg is out of range for an int");
                std::int64_t n;
                if (value.type() == element_type::INT64 && !value.get_int64().get(n))
                    arg = EventArg(static_cast<int>(n));
                else
                    arg = EventArg(static_cast<int>(d));
            } else {
                arg = EventArg(static_cast<float>(d));
            }
            return true;
        }
        case element_type::STRING: {
            if (!argType.empty() && argType != "string") return mismatch();
            std::string_view text;
            text = value.get_string().value_unsafe();
            arg = EventArg(std::string(text));
            return true;
        }
        case element_type::BOOL: {
            if (!argType.empty() && argType != "bool") return mismatch();
            bool b;
            b = value.get_bool().value_unsafe();
            arg = EventArg(b);
            return true;
        }
        case element_type::OBJECT:
        case element_type::NULL_VALUE:
            if (!argType.empty() && argType != "object") return mismatch();
            // The argument gets its object kind now, with an empty handle, because checkCall looks
            // at arg.kind() before the reference is resolved. `arg` itself is the deferred
            // destination, so it has to stay at this address. A JSON null takes this path as well
            // and counts as an object argument.
            arg = EventArg(Handle<SceneObject>());
            return readReference(s, PendingRef::Kind::Arg, nullptr, value, &arg);
        case element_type::ARRAY:
            break;
    }
    return expected(s, "a number, string, boolean or object reference", value);
}

// Checks a call's component type and operation against the registry, so a typo fails the load
// instead of the click.
bool checkCall(LoadState& s, std::string_view component, std::string_view op, const EventArg& arg,
               bool argGiven) {
    const TypeRegistry& r = s.registry;
    const OpInfo* found = nullptr;
    bool typeKnown = false;
    // An exact type name is tried first. Record and enumeration names do not count as component
    // types and fall through to the base-name search.
    if (const TypeInfo* t = s.typeNamed(component);
        t && t->kind != TypeKind::Record && t->kind != TypeKind::Enum) {
        typeKnown = true;
        if (auto ref = r.findOp(*t, op)) found = ref.op;
    } else {
        // A base name: some registered type answering to it must have the operation.
        for (const TypeInfo* t : r.types()) {
            if (t->kind != TypeKind::Component || !r.answersTo(*t, component)) continue;
            // Set before the operation is looked up, so a known base name with a wrong operation
            // is reported at "op" and not as an unknown component.
            typeKnown = true;
            if (auto ref = r.findOp(*t, op)) {
                found = ref.op;
                // The first type with the operation settles it, and its argument kind is the one
                // checked below, even if other types answer to the same base name.
                break;
            }
        }
    }
    if (!typeKnown) {
        PathScope at(s.path, "component");
        return s.fail("unknown component type '" + std::string(component) + "'");
    }
    PathScope at(s.path, "op");
    if (!found)
        return s.fail("'" + std::string(component) + "' has no operation '" + std::string(op) +
                      "'");
    if (!argAccepted(found->arg, arg.kind())) {
        std::string msg = "'" + std::string(component) + "." + std::string(op) + "' ";
        if (found->arg == EventArg::Kind::None)
            msg += "takes no argument";
        else
            msg += std::string("takes ") + toString(found->arg);
        msg += argGiven ? std::string(", got ") + toString(arg.kind()) : ", but no arg is given";
        return s.fail(msg);
    }
    return true;
}

// Replaces the whole list of calls; an empty array leaves none. Each entry is first collected key
// by key and then checked as a whole.
bool readEvents(LoadState& s, element v, EventList& list) {
    array a;
    if (v.get_array().get(a)) return expected(s, "an array of event calls", v);
    auto& calls = list.calls();
    calls.clear();
    calls.resize(a.size());  // sized first: deferred references keep element addresses
    // The list gets an owner only while an object is being loaded; s.object may be null.
    if (s.object) list.setOwner(s.object->handle());
    std::size_t i = 0;
    for (element e : a) {
        PathScope at(s.path, i);
        EventCall& call = calls[i++];
        object o;
        if (!readObject(s, e, o)) return false;
        // These are views into the parsed document. The call gets its own copies further down,
        // through assign().
        std::string_view component, op;
        bool haveTarget = false, haveArg = false, haveArgType = false;
        element argValue, argType;
        // JSON keys may come in any order, so "arg" and "argType" are just remembered here. They
        // can be interpreted only together, once the loop has seen both.
        for (auto [key, value] : o) {
            PathScope k(s.path, key);
            if (key == "target") {
                haveTarget = true;
                if (!readReference(s, PendingRef::Kind::Object, nullptr, value, &call.target))
                    return false;
            } else if (key == "component") {
                if (!readString(s, value, component)) return false;
            } else if (key == "op") {
                if (!readString(s, value, op)) return false;
            } else if (key == "arg") {
                argValue = value;
                haveArg = true;
            } else if (key == "argType") {
                argType = value;
                haveArgType = true;
            } else {
                return s.fail("unknown key '" + std::string(key) +
                              "' (target, component, op, arg, argType)");
            }
        }
        if (!haveTarget) return s.fail("an event call needs a \"target\"");
        // An empty string counts as missing, both for the component and for the operation.
        if (component.empty()) return s.fail("an event call needs a \"component\"");
        if (op.empty()) return s.fail("an event call needs an \"op\"");
        call.component.assign(component);
        call.op.assign(op);
        bool argGiven = false;
        if (!readArg(s, haveArg ? &argValue : nullptr, haveArgType ? &argType : nullptr, call.arg,
                     argGiven))
            return false;
        // Comes last because it compares the operation's declared argument with the one readArg
        // has just stored in the call.
        if (!checkCall(s, component, op, call.arg, argGiven)) return false;
    }
    return true;
}

}  // namespace

// Compares by address, so the caller must pass the same pointer for the same field. The first 16
// entries sit in a fixed array and need no allocation; the 17th and later ones go to the vector.
// count_ covers both parts, which is why the first loop is bounded twice.
bool FieldsSeen::add(const void* field) {
    for (std::size_t i = 0; i < count_ && i < std::size(first_); ++i)
        if (first_[i] == field) return false;
    for (const void* f : more_)
        if (f == field) return false;
    if (count_ < std::size(first_))
        first_[count_] = field;
    else
        more_.push_back(field);
    ++count_;
    return true;
}

bool knownComponentName(const TypeRegistry& r, std::string_view name) {
    // An exact match decides at once: a name that belongs to a record or an enumeration is refused
    // without trying it as a base name.
    if (const TypeInfo* t = r.find(name))
        return t->kind == TypeKind::Component || t->kind == TypeKind::Object;
    for (const TypeInfo* t : r.types())
        if (t->kind == TypeKind::Component && r.answersTo(*t, name)) return true;
    return false;
}

// `out` is a view into the parsed document's memory and is valid no longer than that document. A
// caller that keeps the text must copy it.
bool readString(LoadState& s, element v, std::string_view& out) {
    if (v.get_string().get(out)) return expected(s, "a string", v);
    return true;
}

bool readBool(LoadState& s, element v, bool& out) {
    if (v.get_bool().get(out)) return expected(s, "a boolean", v);
    return true;
}

// Takes whole numbers in either spelling: 3 and 3.0 both give 3, while 2.5 is refused.
bool readInt(LoadState& s, element v, int& out) {
    std::int64_t n;
    switch (v.type()) {
        case element_type::INT64:
            n = v.get_int64().value_unsafe();
            break;
        case element_type::UINT64:
            // simdjson uses UINT64 only for integers too large for a signed 64-bit one, so such a
            // value can never fit an int.
            return s.fail("integer out of range");
        case element_type::DOUBLE: {
            double d;
            d = v.get_double().value_unsafe();
            // The size test must precede the cast, since converting a huge double such as 1e300 to
            // an integer is undefined.
            if (d != std::floor(d) || std::abs(d) > 2147483647.0)
                return s.fail("expected an integer, got number " + num(d));
            n = static_cast<std::int64_t>(d);
            break;
        }
        default:
            return expected(s, "an integer", v);
    }
    // Needed for INT64 values, which may exceed an int: 3000000000 fails here.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return s.fail("integer " + std::to_string(n) + " out of range");
    out = static_cast<int>(n);
    return true;
}

bool readObject(LoadState& s, element v, object& out) {
    if (v.get_object().get(out)) return expected(s, "an object", v);
    return true;
}

bool readArray(LoadState& s, element v, array& out) {
    if (v.get_array().get(out)) return expected(s, "an array", v);
    return true;
}

// Checks the form of a reference and queues it with its destination; `dest` itself is not touched
// here. `type` is null for event targets and event arguments, which have no ValueType of their
// own.
bool readReference(LoadState& s, PendingRef::Kind kind, const ValueType* type, element v,
                   void* dest) {
    if (v.is_null()) {
        // Recorded too, so an override to null wins over the prefab's reference in order.
        PendingRef ref;
        ref.kind = kind;
        ref.type = type;
        ref.dest = dest;
        ref.isNull = true;
        s.defer(ref);
        return true;
    }
    object o;
    if (v.get_object().get(o))
        return expected(s, "a reference {\"ref\": id}, {\"path\": \"A/B\"} or null", v);
    PendingRef ref;
    ref.kind = kind;
    ref.type = type;
    ref.dest = dest;
    bool haveKey = false;
    for (auto [key, value] : o) {
        PathScope at(s.path, key);
        if (key == "ref" || key == "path") {
            // Covers both giving "ref" and "path" together and repeating one of them.
            if (haveKey) return s.fail("a reference takes one of \"ref\" or \"path\"");
            haveKey = true;
            ref.byPath = key == "path";
            if (!readString(s, value, ref.key)) return false;
            // Only an id must be non-empty; an empty path is let through at this point.
            if (!ref.byPath && ref.key.empty()) return s.fail("an empty id");
        } else if (key == "component") {
            // The extra key selects a component on the object found, so it makes sense only for a
            // component reference. Object, transform and event argument references refuse it.
            if (kind != PendingRef::Kind::Component)
                return s.fail("\"component\" does not apply here: the field holds an object");
            if (!readString(s, value, ref.component)) return false;
            if (!knownComponentName(s.registry, ref.component))
                return s.fail("unknown component type '" + std::string(ref.component) + "'");
        } else {
            return s.fail("unknown key '" + std::string(key) +
                          "' in a reference (ref, path, component)");
        }
    }
    if (!haveKey) return s.fail("a reference needs \"ref\" or \"path\"");
    // Queued only after the whole object has passed, so a malformed reference never reaches the
    // pending list.
    s.defer(ref);
    return true;
}

// `dest` must point to a live object of exactly the type that type.kind stands for: the casts
// below are unchecked, and a mismatch would corrupt memory.
bool readValue(LoadState& s, const ValueType& type, element v, void* dest) {
    switch (type.kind) {
        case ValueKind::Bool:
            return readBool(s, v, *static_cast<bool*>(dest));
        case ValueKind::Int:
            return readInt(s, v, *static_cast<int*>(dest));
        case ValueKind::Float:
            return readFloat(s, v, *static_cast<float*>(dest));
        case ValueKind::Double:
            return readDouble(s, v, *static_cast<double*>(dest));
        case ValueKind::String: {
            std::string_view text;
            if (!readString(s, v, text)) return false;
            // Copies the text, because the view ends with the parsed document while the field
            // lives on.
            static_cast<std::string*>(dest)->assign(text);
            return true;
        }
        case ValueKind::Vector2: {
            float f[2];
            // The vector is built from a local array, so a failure at the second number leaves the
            // field as it was.
            if (readFloats(s, v, f, 2, 2, "[x, y]") != 2) return false;
            *static_cast<Vector2*>(dest) = Vector2(f[0], f[1]);
            return true;
        }
        case ValueKind::Vector3: {
            float f[3];
            if (readFloats(s, v, f, 3, 3, "[x, y, z]") != 3) return false;
            *static_cast<Vector3*>(dest) = Vector3(f[0], f[1], f[2]);
            return true;
        }
        case ValueKind::Vector4: {
            float f[4];
            if (readFloats(s, v, f, 4, 4, "[x, y, z, w]") != 4) return false;
            *static_cast<Vector4*>(dest) = Vector4(f[0], f[1], f[2], f[3]);
            return true;
        }
        case ValueKind::Quaternion:
            return readQuaternion(s, v, *static_cast<Quaternion*>(dest));
        case ValueKind::Color:
            return readColor(s, v, *static_cast<Color*>(dest));
        case ValueKind::Enum:
            return readEnum(s, type, v, dest);
        case ValueKind::Record:
            return readRecord(s, type, v, dest);
        case ValueKind::List:
            return readList(s, type, v, dest);
        case ValueKind::ObjectRef:
            return readReference(s, PendingRef::Kind::Object, &type, v, dest);
        case ValueKind::TransformRef:
            return readReference(s, PendingRef::Kind::Transform, &type, v, dest);
        case ValueKind::ComponentRef:
            return readReference(s, PendingRef::Kind::Component, &type, v, dest);
        case ValueKind::Events:
            return readEvents(s, v, *static_cast<EventList*>(dest));
    }
    // Reached only for a kind that has no case above; a new ValueKind fails to load until it gets
    // one.
    return s.fail("unsupported field type");
}

}  // namespace sc::detail
