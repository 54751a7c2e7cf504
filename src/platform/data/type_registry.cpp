/*
 * Keeps a table of described types, indexed both by name and by C++ type, and uses it to find
 * fields and operations, run operations on objects and their components, and turn live values into
 * JSON. The registry owns the type records, while both indexes hold plain pointers to them, so the
 * three must change together. Look-ups try a type itself and then follow its base names; calls and
 * dumps build on these look-ups and cast a component to the type that declared the member before
 * touching it. A type has to be defined before anything can be found on it, but its bases may be
 * registered later because they are stored by name.
 */
#include "platform/data/type_registry.h"

#include <algorithm>
#include <bit>
#include <nlohmann/json.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/services/float_text.h"

namespace sc {

namespace {
// Registered bases may name each other in a loop by mistake; look-ups stop this deep.
constexpr int kMaxBaseDepth = 16;

// The shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
double dumpFloat(float f) {
    // Widening 0.1f directly would give 0.10000000149011612. That plain widening is still the
    // fallback when the text yields no number.
    return parseDouble(shortestText(f)).value_or(f);
}
}  // namespace

// Searches this type's own fields only; TypeRegistry::findField also covers the bases. The result
// points into the type's field list, so it must not be kept across a redefinition of the type.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const OpInfo& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const EnumMember* TypeInfo::member(std::string_view n) const {
    for (const EnumMember& m : members)
        if (m.name == n) return &m;
    return nullptr;
}

// When two members share a value, the first one declared wins, so that is the name a dump shows.
const EnumMember* TypeInfo::member(std::int64_t value) const {
    for (const EnumMember& m : members)
        if (m.value == value) return &m;
    return nullptr;
}

// An Int may stand in for a Float, but not the other way round. call() passes the argument on
// unconverted, so an operation declared with Float can be handed an Int argument.
bool argAccepted(EventArg::Kind wanted, EventArg::Kind given) {
    return wanted == given || (wanted == EventArg::Kind::Float && given == EventArg::Kind::Int);
}

// --- registration ----------------------------------------------------------------------------

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so code that registers types during static initialisation can call this
    // without depending on the order of source files.
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    // Must come before the objectOp calls, which look this entry up and use it without a check.
    define("SceneObject", TypeKind::Object, typeid(SceneObject));
    objectOp("setActive", EventArg::Kind::Bool,
             [](SceneObject& o, const EventArg& a) { o.setActive(a.asBool()); });
    objectOp("destroy", EventArg::Kind::None,
             [](SceneObject& o, const EventArg&) { o.engine().destroy(o); });
}

TypeRegistry::~TypeRegistry() = default;

// Parses names joined by '|' and combines their values. With A = 1 and B = 4, "A | B" gives 5. One
// unknown name rejects the whole text rather than yielding a partial value.
std::optional<std::int64_t> parseFlags(const TypeInfo& e, std::string_view text) {
    std::int64_t value = 0;
    bool any = false;
    while (true) {
        const std::size_t bar = text.find('|');
        std::string_view part = text.substr(0, bar);
        // Only spaces are trimmed; a tab stays part of the name and makes the look-up fail.
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        // An empty part counts as an error, so empty text, "A |" and "A || B" all give no value.
        const EnumMember* m = part.empty() ? nullptr : e.member(part);
        if (!m) return std::nullopt;
        value |= m->value;
        any = true;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return any ? std::optional<std::int64_t>(value) : std::nullopt;
}

// Writes a value as member names joined by " | ". An exact match comes first, which is also the
// only way a member with value 0 gets written.
std::string formatFlags(const TypeInfo& e, std::int64_t value) {
    if (const EnumMember* m = e.member(value)) return m->name;
    // Widest members first, so FreezePosition is written rather than its three axes.
    std::vector<const EnumMember*> byWidth;
    // A zero member would pass the subset test below for every value and add its name to each
    // result, so it is left out.
    for (const EnumMember& m : e.members)
        if (m.value != 0) byWidth.push_back(&m);
    // The stable sort keeps members with equally many bits in declaration order, so the same value
    // always gives the same text.
    std::stable_sort(byWidth.begin(), byWidth.end(), [](const EnumMember* a, const EnumMember* b) {
        return std::popcount(static_cast<std::uint64_t>(a->value)) >
               std::popcount(static_cast<std::uint64_t>(b->value));
    });
    std::string out;
    std::int64_t left = value;
    for (const EnumMember* m : byWidth) {
        // A member is used only if all its bits are still unclaimed. With X = 1, Y = 2, XY = 3 and
        // W = 8, the value 11 takes XY, leaving 8, then W: "XY | W". Clearing the claimed bits
        // keeps X and Y from being listed again.
        if ((left & m->value) != m->value) continue;
        if (!out.empty()) out += " | ";
        out += m->name;
        left &= ~m->value;
    }
    // Bits that no member names make the result empty instead of an incomplete list; dumpValue
    // then writes the number.
    return left == 0 ? out : std::string();
}

// Starts a type from a blank record and returns it to be filled in. Defining a known name again
// reuses the same record, so pointers to the TypeInfo stay valid, but its earlier fields,
// operations and bases are gone.
TypeInfo& TypeRegistry::define(std::string name, TypeKind kind, const std::type_info& cpp) {
    TypeInfo* info;
    if (auto it = byName_.find(name); it != byName_.end()) {
        info = it->second;
        // The old C++ type is unlinked only if it still leads to this record; another name may
        // have claimed it since, and that link must survive. This has to happen before the reset,
        // which clears info->cpp.
        if (auto t = byType_.find(*info->cpp); t != byType_.end() && t->second == info)
            byType_.erase(t);
        *info = TypeInfo{};
    } else {
        // Each record is allocated separately, so its address holds while types_ grows; both
        // indexes depend on that.
        types_.push_back(std::make_unique<TypeInfo>());
        info = types_.back().get();
        // Needs the name intact, so it runs before the move below.
        byName_.emplace(name, info);
    }
    info->name = std::move(name);
    info->kind = kind;
    info->cpp = &cpp;
    // If two names are defined for one C++ type, look-ups by type find the latest, while both
    // names keep working.
    byType_[std::type_index(cpp)] = info;
    return *info;
}

// Ignores a type naming itself and repeated bases. Longer loops, such as A to B to A, can still be
// registered; the depth limit in the look-ups ends those.
void TypeRegistry::addBase(TypeInfo& info, std::string name) {
    if (name == info.name) return;
    if (std::find(info.bases.begin(), info.bases.end(), name) == info.bases.end())
        info.bases.push_back(std::move(name));
}

void TypeRegistry::objectOp(std::string name, EventArg::Kind arg,
                            std::function<void(SceneObject&, const EventArg&)> fn) {
    // Requires "SceneObject" to be defined already; the iterator is dereferenced unchecked.
    TypeInfo& info = *byName_.find(std::string_view("SceneObject"))->second;
    // Wraps the typed function in the untyped form that operations share. The cast back is right
    // only when self is a SceneObject pointer, which is what call() passes for this type.
    auto op = OpInfo{std::move(name), arg, [fn = std::move(fn)](void* self, const EventArg& a) {
                         fn(*static_cast<SceneObject*>(self), a);
                     }};
    // An operation with the same name is replaced in place, so registering it twice leaves one
    // entry.
    for (OpInfo& o : info.ops)
        if (o.name == op.name) {
            o = std::move(op);
            return;
        }
    info.ops.push_back(std::move(op));
}

// --- look-ups --------------------------------------------------------------------------------

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact C++ type. A class that is not registered is not found through a registered
// parent class.
const TypeInfo* TypeRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::typeOf(const Component& c) const {
    return find(typeid(c));
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> out;
    out.reserve(types_.size());
    for (auto& t : types_)
        out.push_back(t.get());
    // Sorted by name so that the listing does not depend on registration order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

namespace {
// Tries fn on the type, then depth first on its bases in declared order, and returns the first
// result that tests true. The result type must be default constructible to a value that tests
// false, since that means "not found". Base names that are unregistered or do not name a component
// type are passed over.
template <class Fn>
auto searchBases(const TypeRegistry& r, const TypeInfo& type, int depth, Fn&& fn)
    -> decltype(fn(type)) {
    if (auto found = fn(type)) return found;
    // The starting type is depth 0, so bases up to 16 levels up are tried. This is what ends the
    // search when bases form a loop.
    if (depth >= kMaxBaseDepth) return {};
    for (const std::string& b : type.bases)
        if (const TypeInfo* base = r.find(b); base && base->kind == TypeKind::Component)
            if (auto found = searchBases(r, *base, depth + 1, fn)) return found;
    return {};
}
}  // namespace

// A field on the type hides one of the same name in a base. The result carries the declaring type
// too, because callers must cast the component to that type before taking the field's address.
TypeRegistry::FieldRef TypeRegistry::findField(const TypeInfo& type, std::string_view name) const {
    if (const FieldInfo* f = type.field(name)) return {&type, f};  // the common case
    return searchBases(*this, type, 0, [&](const TypeInfo& t) -> FieldRef {
        const FieldInfo* f = t.field(name);
        return f ? FieldRef{&t, f} : FieldRef{};
    });
}

TypeRegistry::OpRef TypeRegistry::findOp(const TypeInfo& type, std::string_view name) const {
    return searchBases(*this, type, 0, [&](const TypeInfo& t) -> OpRef {
        const OpInfo* o = t.op(name);
        return o ? OpRef{&t, o} : OpRef{};
    });
}

// Lists inherited fields before a type's own, with each name once. If a base has speed and health
// and the type declares its own speed, the result is health, then the type's speed.
std::vector<TypeRegistry::FieldRef> TypeRegistry::allFields(const TypeInfo& type) const {
    std::vector<FieldRef> out;
    // A lambda cannot refer to itself by name, so it receives itself as the first argument in
    // order to recurse.
    auto collect = [&](auto& self, const TypeInfo& t, int depth) -> void {
        if (depth < kMaxBaseDepth)
            for (const std::string& b : t.bases)
                if (const TypeInfo* base = find(b); base && base->kind == TypeKind::Component)
                    self(self, *base, depth + 1);
        for (const FieldInfo& f : t.fields) {
            auto same = [&](const FieldRef& r) { return r.field->name == f.name; };
            // Dropping the earlier entry lets the later declaration win, and also keeps a base
            // reached by two routes from listing its fields twice.
            out.erase(std::remove_if(out.begin(), out.end(), same), out.end());
            out.push_back(FieldRef{&t, &f});
        }
    };
    collect(collect, type, 0);
    return out;
}

bool TypeRegistry::answersTo(const TypeInfo& type, std::string_view name) const {
    return static_cast<bool>(searchBases(*this, type, 0, [&](const TypeInfo& t) -> bool {
        if (t.name == name) return true;
        // Checking the listed names as well lets a type answer to a base that has no record of its
        // own, which the search could not visit.
        return std::find(t.bases.begin(), t.bases.end(), name) != t.bases.end();
    }));
}

// Returns the first live match in the object's component order, or null.
Component* TypeRegistry::findComponent(const SceneObject& obj, std::string_view typeOrBase) const {
    for (const auto& c : obj.components()) {
        if (c->isDestroyed()) continue;
        // A component with a registered type is matched by that type and its bases; only an
        // unregistered one is compared by its own typeName().
        if (const TypeInfo* info = typeOf(*c)) {
            if (answersTo(*info, typeOrBase)) return c.get();
        } else if (c->typeName() == typeOrBase) {
            return c.get();
        }
    }
    return nullptr;
}

// --- calls -------------------------------------------------------------------------------------

Result<void> TypeRegistry::call(SceneObject& target, std::string_view componentType,
                                std::string_view opName, const EventArg& arg) const {
    const TypeInfo* owner = nullptr;
    const OpInfo* op = nullptr;
    void* self = nullptr;
    // The object itself is not among its components, so this name is handled apart and the
    // operation runs on the target directly.
    if (componentType == "SceneObject") {
        owner = find(componentType);
        op = owner ? owner->op(opName) : nullptr;
        self = &target;
    } else {
        Component* c = findComponent(target, componentType);
        if (!c)
            return Error{"no component '" + std::string(componentType) + "' on '" + target.path() +
                         "'"};
        if (const TypeInfo* info = typeOf(*c))
            if (OpRef found = findOp(*info, opName)) {
                owner = found.owner;
                op = found.op;
                // The operation may come from a base and expects a pointer to that type, so the
                // cast uses the declaring type, not the component's own.
                self = owner->cast(*c);
            }
    }
    std::string qualified = std::string(componentType) + "." + std::string(opName);
    // Covers an unregistered type, an unknown operation and a failed cast alike; all three report
    // a missing operation.
    if (!op || !self)
        return Error{"'" + std::string(componentType) + "' on '" + target.path() +
                     "' has no operation '" + std::string(opName) + "'"};
    // Checked before running, so a wrong argument leaves the target unchanged.
    if (!argAccepted(op->arg, arg.kind())) {
        std::string wanted = op->arg == EventArg::Kind::None
                                 ? std::string("takes no argument")
                                 : std::string("takes ") + toString(op->arg);
        return Error{"'" + qualified + "' " + wanted + ", got " + toString(arg.kind())};
    }
    // Nothing after this touches the target or component, which an operation such as destroy may
    // affect. Success means only that the operation was run.
    op->run(self, arg);
    return {};
}

// --- dump --------------------------------------------------------------------------------------

nlohmann::json TypeRegistry::dumpFields(const Component& c) const {
    // Starts as an object, so a component with an unregistered type dumps as {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    const TypeInfo* info = typeOf(c);
    if (!info) return out;
    for (const FieldRef& f : allFields(*info)) {
        // The const is cast away because cast and address work on mutable pointers; the dump only
        // reads through them. A field whose owner cast fails is left out.
        void* self = f.owner->cast(const_cast<Component&>(c));
        if (self) out[f.field->name] = dumpValue(*f.field->type, f.field->address(self));
    }
    return out;
}

nlohmann::json TypeRegistry::dumpState(const Component& c) const {
    // Stays null unless some type in the chain supplies an object, so callers can tell "no state"
    // from an empty one.
    nlohmann::json out;
    const TypeInfo* info = typeOf(c);
    if (!info) return out;
    auto collect = [&](auto& self, const TypeInfo& t, int depth) -> void {
        if (depth < kMaxBaseDepth)
            for (const std::string& b : t.bases)
                if (const TypeInfo* base = find(b); base && base->kind == TypeKind::Component)
                    self(self, *base, depth + 1);
        // The cast serves only as a test that the component really is a t before its state
        // function is run on it.
        if (!t.state || !t.cast || !t.cast(const_cast<Component&>(c))) return;
        nlohmann::json part = t.state(c);
        if (part.is_object()) {
            if (!out.is_object()) out = nlohmann::json::object();
            // Bases are visited first, so the more derived type wins on shared keys: {"a":1,"b":2}
            // updated with {"b":3} gives {"a":1,"b":3}.
            out.update(part);
        }
    };
    collect(collect, *info, 0);
    return out;
}

namespace {
nlohmann::json objectRef(const SceneObject* obj) {
    if (!obj) return nullptr;
    return {{"path", obj->path()}};
}
}  // namespace

// Converts one value by its described kind, recursing into records and lists. The pointer must
// refer to an object of exactly the C++ type that the kind implies, as the casts are unchecked.
nlohmann::json TypeRegistry::dumpValue(const ValueType& type, const void* value) const {
    using nlohmann::json;
    auto f = [](float v) { return json(dumpFloat(v)); };
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(value);
        case ValueKind::Int:
            return *static_cast<const int*>(value);
        case ValueKind::Float:
            return f(*static_cast<const float*>(value));
        case ValueKind::Double:
            return *static_cast<const double*>(value);
        case ValueKind::String:
            return *static_cast<const std::string*>(value);
        case ValueKind::Vector2: {
            auto& v = *static_cast<const Vector2*>(value);
            return json::array({f(v.x), f(v.y)});
        }
        case ValueKind::Vector3: {
            auto& v = *static_cast<const Vector3*>(value);
            return json::array({f(v.x), f(v.y), f(v.z)});
        }
        case ValueKind::Vector4: {
            auto& v = *static_cast<const Vector4*>(value);
            return json::array({f(v.x), f(v.y), f(v.z), f(v.w)});
        }
        case ValueKind::Quaternion: {
            auto& q = *static_cast<const Quaternion*>(value);
            return json::array({f(q.x), f(q.y), f(q.z), f(q.w)});
        }
        case ValueKind::Color: {
            auto& c = *static_cast<const Color*>(value);
            return json::array({f(c.r), f(c.g), f(c.b), f(c.a)});
        }
        case ValueKind::Enum: {
            // Tries an exact member name, then a flag combination, and falls back to the bare
            // number, so an unnamed value is still visible.
            std::int64_t n = type.enumGet(value);
            if (const TypeInfo* e = find(*type.cpp)) {
                if (const EnumMember* m = e->member(n)) return m->name;
                if (e->flags)
                    if (std::string names = formatFlags(*e, n); !names.empty()) return names;
            }
            return n;
        }
        case ValueKind::Record: {
            json out = json::object();
            // A record type that is not registered dumps as {}. Only the record's own fields are
            // written, not those of bases.
            if (const TypeInfo* r = find(*type.cpp))
                for (const FieldInfo& field : r->fields)
                    out[field.name] =
                        dumpValue(*field.type, field.address(const_cast<void*>(value)));
            return out;
        }
        case ValueKind::List: {
            json out = json::array();
            void* list = const_cast<void*>(value);
            for (std::size_t i = 0, n = type.size(list); i < n; ++i)
                out.push_back(dumpValue(*type.element, type.at(list, i)));
            return out;
        }
        case ValueKind::ObjectRef:
            return objectRef(static_cast<const Handle<SceneObject>*>(value)->get());
        case ValueKind::TransformRef: {
            const Transform* t = static_cast<const Handle<Transform>*>(value)->get();
            // A transform is identified by the path of the object it belongs to.
            return objectRef(t ? &t->object() : nullptr);
        }
        case ValueKind::ComponentRef: {
            const Component* c = type.refGet(value);
            if (!c) return nullptr;
            const TypeInfo* info = typeOf(*c);
            // The component's name is included because a path alone names only the object, which
            // can hold several components.
            return {{"path", c->object().path()}, {"component", info ? info->name : c->typeName()}};
        }
        case ValueKind::Events: {
            json out = json::array();
            for (const EventCall& call : static_cast<const EventList*>(value)->calls()) {
                json j = {{"target", objectRef(call.target.get())},
                          {"component", call.component},
                          {"op", call.op}};
                const EventArg& a = call.arg;
                // With no argument the "arg" key is left out altogether, which keeps it distinct
                // from an object argument that is null.
                switch (a.kind()) {
                    case EventArg::Kind::None:
                        break;
                    case EventArg::Kind::Int:
                        j["arg"] = a.asInt();
                        break;
                    case EventArg::Kind::Float:
                        j["arg"] = dumpFloat(a.asFloat());
                        // JSON has a single number type, so this mark tells a float such as 2.0
                        // from the integer 2.
                        j["argType"] = "float";
                        break;
                    case EventArg::Kind::String:
                        j["arg"] = a.asString();
                        break;
                    case EventArg::Kind::Bool:
                        j["arg"] = a.asBool();
                        break;
                    case EventArg::Kind::Object:
                        j["arg"] = objectRef(a.asObject().get());
                        break;
                }
                out.push_back(std::move(j));
            }
            return out;
        }
    }
    // Reached only if kind holds a value that the switch does not list.
    return nullptr;
}

// Gives a readable type name, nesting for lists: a list of lists of int reads "list of list of
// int". Types without a record fall back to typeNameOf.
std::string TypeRegistry::describe(const ValueType& type) const {
    auto nameOf = [&](const std::type_info* t) {
        if (const TypeInfo* info = find(*t)) return info->name;
        return typeNameOf(*t);
    };
    switch (type.kind) {
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Double:
            return "double";
        case ValueKind::String:
            return "string";
        case ValueKind::Vector2:
            return "Vector2";
        case ValueKind::Vector3:
            return "Vector3";
        case ValueKind::Vector4:
            return "Vector4";
        case ValueKind::Quaternion:
            return "Quaternion";
        case ValueKind::Color:
            return "Color";
        case ValueKind::Enum:
            return "enum " + nameOf(type.cpp);
        case ValueKind::Record:
            return "record " + nameOf(type.cpp);
        case ValueKind::List:
            return "list of " + describe(*type.element);
        case ValueKind::ObjectRef:
            return "Handle<SceneObject>";
        case ValueKind::TransformRef:
            return "Handle<Transform>";
        case ValueKind::ComponentRef:
            return "Handle<" + nameOf(type.cpp) + ">";
        case ValueKind::Events:
            return "EventList";
    }
    return "?";
}

}  // namespace sc
