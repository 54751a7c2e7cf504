#pragma once
// The one registry of scene types: components (fields, operations, a factory), plain records,
// enumerations and the operations on a scene object itself (type name "SceneObject":
// "setActive"(bool), "destroy"()). Loading, event lists, the runner's calls, the dump and the
// lint all read it.
//
//   auto& r = sc::TypeRegistry::instance();
//   r.component<Spinner>()                 // name: sc::typeNameOf<Spinner>()
//       .base("Behaviour")                 // extra names look-ups by type name accept
//       .field("speed", &Spinner::speed)
//       .field("target", &Spinner::target)
//       .op("Reverse", &Spinner::Reverse);
//   r.record<LevelData>("LevelData").field("time", &LevelData::time);
//   r.enumeration<LevelMode>("LevelMode", {{"Road", LevelMode::Road}});
//
// Registering a name again replaces its earlier registration (registrations run at each App's
// creation). A base name that is itself a registered component type also lends its fields and
// operations to the types that list it.
//
// Operations take no argument or one of: int, float, bool, std::string (by value or const&),
// std::string_view, Handle<SceneObject>, SceneObject*. Return values are ignored. An int argument
// is accepted where a float is taken.
//
// A WatchedField<T, W> member registers as a plain T; a write from a scene file is reported to
// W like an assignment in code (FieldInfo::written).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/event_list.h"
#include "platform/data/field_codec.h"
#include "platform/data/watched_field.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_name.h"
#include "platform/services/result.h"

namespace sc {

enum class TypeKind { Component, Record, Enum, Object };

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // The field's address inside an instance (the registered class, or the record).
    void* address(void* self) const { return locate(self, member); }

    // A plain function and the member pointer's bytes rather than a std::function: loading
    // looks fields up tens of thousands of times per scene.
    void* (*locate)(void* self, const unsigned char* member) = nullptr;
    alignas(std::max_align_t) unsigned char member[16] = {};
    // For a watched field: to be called after the value was written in place (else null).
    void (*written)() = nullptr;
};

struct OpInfo {
    std::string name;
    EventArg::Kind arg = EventArg::Kind::None;  // None: takes no argument
    // Runs the operation; the argument's kind has been checked.
    std::function<void(void* self, const EventArg& arg)> run;
};

struct EnumMember {
    std::string name;
    std::int64_t value;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    const std::type_info* cpp = nullptr;
    std::vector<std::string> bases;  // components only
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<EnumMember> members;  // enumerations only
    // A set of flags: a value may combine members, written "A | B" in scene files and the dump.
    bool flags = false;
    // Components: a new instance (empty for a type that cannot be made, an abstract base), and
    // the registered class inside a component (null when it is not one).
    std::function<std::shared_ptr<Component>()> make;
    void* (*cast)(Component& c) = nullptr;
    // Components: the run-time state the platform keeps beyond the fields (a text's shown
    // string, a body's velocity, whether a source is playing), for the dump. May be empty.
    std::function<nlohmann::json(const Component& c)> state;

    // Own entries only; TypeRegistry::findField/findOp also search the bases.
    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const EnumMember* member(std::string_view n) const;
    const EnumMember* member(std::int64_t value) const;
};

// A flag enumeration's value by names ("A | B"); the members it is made of, widest first. Empty
// names or unknown members give nullopt / an empty string for a value no members make.
std::optional<std::int64_t> parseFlags(const TypeInfo& e, std::string_view text);
std::string formatFlags(const TypeInfo& e, std::int64_t value);

// Whether an operation taking `wanted` accepts an argument of kind `given`.
bool argAccepted(EventArg::Kind wanted, EventArg::Kind given);

namespace detail {

template <class A>
struct OpArg;
template <>
struct OpArg<int> {
    static constexpr EventArg::Kind kind = EventArg::Kind::Int;
    static int get(const EventArg& a) { return a.asInt(); }
};
template <>
struct OpArg<float> {
    static constexpr EventArg::Kind kind = EventArg::Kind::Float;
    static float get(const EventArg& a) { return a.asFloat(); }
};
template <>
struct OpArg<bool> {
    static constexpr EventArg::Kind kind = EventArg::Kind::Bool;
    static bool get(const EventArg& a) { return a.asBool(); }
};
template <>
struct OpArg<std::string> {
    static constexpr EventArg::Kind kind = EventArg::Kind::String;
    static const std::string& get(const EventArg& a) { return a.asString(); }
};
template <>
struct OpArg<std::string_view> {
    static constexpr EventArg::Kind kind = EventArg::Kind::String;
    static std::string_view get(const EventArg& a) { return a.asString(); }
};
template <>
struct OpArg<Handle<SceneObject>> {
    static constexpr EventArg::Kind kind = EventArg::Kind::Object;
    static const Handle<SceneObject>& get(const EventArg& a) { return a.asObject(); }
};
template <>
struct OpArg<SceneObject*> {
    static constexpr EventArg::Kind kind = EventArg::Kind::Object;
    static SceneObject* get(const EventArg& a) { return a.asObject().get(); }
};

template <class Self, class Fn, class... A>
OpInfo makeOp(std::string name, Fn fn) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    OpInfo op;
    op.name = std::move(name);
    if constexpr (sizeof...(A) == 1) {
        using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        op.arg = OpArg<Arg>::kind;
        op.run = [fn](void* self, const EventArg& arg) {
            (static_cast<Self*>(self)->*fn)(OpArg<Arg>::get(arg));
        };
    } else {
        op.run = [fn](void* self, const EventArg&) { (static_cast<Self*>(self)->*fn)(); };
    }
    return op;
}

template <class Self, class C, class V>
FieldInfo makeField(std::string name, V C::*member) {
    static_assert(!std::is_const_v<V>, "a scene field must be assignable");
    using Member = V C::*;
    static_assert(sizeof(Member) <= sizeof(FieldInfo::member));
    FieldInfo f;
    f.name = std::move(name);
    std::memcpy(f.member, &member, sizeof(Member));
    if constexpr (IsWatchedField<V>::value) {
        f.type = &FieldCodec<typename V::Value>::type();
        f.locate = [](void* self, const unsigned char* bytes) -> void* {
            Member m;
            std::memcpy(&m, bytes, sizeof(Member));
            return (static_cast<Self*>(self)->*m).raw();
        };
        f.written = [] { V::Watcher::written(); };
    } else {
        f.type = &FieldCodec<V>::type();
        f.locate = [](void* self, const unsigned char* bytes) -> void* {
            Member m;
            std::memcpy(&m, bytes, sizeof(Member));
            return &(static_cast<Self*>(self)->*m);
        };
    }
    return f;
}

}  // namespace detail

class TypeRegistry;

// Registration of one component type; T is the registered class.
template <class T>
class ComponentBuilder {
public:
    ComponentBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(&registry), info_(&info) {}

    ComponentBuilder& base(std::string name);

    template <class C, class V>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<V>) ComponentBuilder& field(std::string name, V C::*member) {
        info_->fields.push_back(detail::makeField<T>(std::move(name), member));
        return *this;
    }

    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> ComponentBuilder& op(std::string name, R (C::*fn)(A...)) {
        info_->ops.push_back(detail::makeOp<T, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> ComponentBuilder& op(std::string name,
                                                          R (C::*fn)(A...) const) {
        info_->ops.push_back(detail::makeOp<T, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }
    // An operation written as a function (kind None ignores the argument).
    ComponentBuilder& op(std::string name, EventArg::Kind arg,
                         std::function<void(T&, const EventArg&)> fn) {
        info_->ops.push_back(
            OpInfo{std::move(name), arg, [fn = std::move(fn)](void* self, const EventArg& a) {
                       fn(*static_cast<T*>(self), a);
                   }});
        return *this;
    }

    // The run-time state the dump reports for this type, beside its fields.
    ComponentBuilder& state(std::function<nlohmann::json(const T&)> fn) {
        info_->state = [fn = std::move(fn)](const Component& c) {
            return fn(dynamic_cast<const T&>(c));
        };
        return *this;
    }

    TypeInfo& info() { return *info_; }

private:
    TypeRegistry* registry_;
    TypeInfo* info_;
};

// Registration of one plain struct.
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(TypeInfo& info) : info_(&info) {}

    template <class C, class V>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<V>) RecordBuilder& field(std::string name, V C::*member) {
        info_->fields.push_back(detail::makeField<T>(std::move(name), member));
        return *this;
    }
    TypeInfo& info() { return *info_; }

private:
    TypeInfo* info_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    TypeRegistry();  // with the "SceneObject" operations; tests may make their own
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // --- registration ---------------------------------------------------------------------
    template <class T>
    ComponentBuilder<T> component(std::string name = {});
    template <class T>
    RecordBuilder<T> record(std::string name = {});
    template <class E>
    void enumeration(std::string name,
                     std::initializer_list<std::pair<std::string_view, E>> members);
    // An enumeration whose values combine members bit by bit ("FreezePositionY | FreezeRotation").
    template <class E>
    void flagEnumeration(std::string name,
                         std::initializer_list<std::pair<std::string_view, E>> members) {
        enumeration<E>(name, members);
        byName_.find(name)->second->flags = true;
    }
    // An operation on the object itself, called with component type "SceneObject".
    void objectOp(std::string name, EventArg::Kind arg,
                  std::function<void(SceneObject&, const EventArg&)> fn);

    // --- look-ups --------------------------------------------------------------------------
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& type) const;
    // The registration of a component's dynamic type (null when it has none).
    const TypeInfo* typeOf(const Component& c) const;
    // Every registration, ordered by name.
    std::vector<const TypeInfo*> types() const;

    // A field or operation of a type or of one of its registered bases (own ones first).
    struct FieldRef {
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = nullptr;
        explicit operator bool() const { return field != nullptr; }
    };
    struct OpRef {
        const TypeInfo* owner = nullptr;
        const OpInfo* op = nullptr;
        explicit operator bool() const { return op != nullptr; }
    };
    FieldRef findField(const TypeInfo& type, std::string_view name) const;
    OpRef findOp(const TypeInfo& type, std::string_view name) const;
    // All fields of a type, its bases' first.
    std::vector<FieldRef> allFields(const TypeInfo& type) const;
    // True when `type` is `name` or lists it as a base (through registered bases too).
    bool answersTo(const TypeInfo& type, std::string_view name) const;
    // The first live component on `obj` whose type is or derives from the name given.
    Component* findComponent(const SceneObject& obj, std::string_view typeOrBase) const;

    // --- use -------------------------------------------------------------------------------
    // The registered fields of a component as JSON, in the scene-file form (references as
    // {"path": ...} plus "component" for component handles; quaternions as [x,y,z,w]).
    nlohmann::json dumpFields(const Component& c) const;
    // The run-time state of a component as its type and bases report it (an object merging
    // them, bases first; null when none reports any).
    nlohmann::json dumpState(const Component& c) const;
    nlohmann::json dumpValue(const ValueType& type, const void* value) const;
    // Calls an operation on the component of that type (or base) on `target`, or on the object
    // itself for "SceneObject". Errors: no such component on '<path>', no such operation,
    // wrong argument kind.
    Result<void> call(SceneObject& target, std::string_view componentType, std::string_view op,
                      const EventArg& arg) const;
    // "float", "list of Vector3", "Handle<Spinner>", "enum LevelMode"...: for messages.
    std::string describe(const ValueType& type) const;

private:
    template <class T>
    friend class ComponentBuilder;

    // A fresh entry for `name` (an earlier one by that name is cleared in place, so pointers to
    // it stay valid).
    TypeInfo& define(std::string name, TypeKind kind, const std::type_info& cpp);
    void addBase(TypeInfo& info, std::string name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// --- template definitions ----------------------------------------------------------------------

template <class T>
ComponentBuilder<T>& ComponentBuilder<T>::base(std::string name) {
    registry_->addBase(*info_, std::move(name));
    return *this;
}

template <class T>
ComponentBuilder<T> TypeRegistry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from sc::Component");
    TypeInfo& info =
        define(name.empty() ? typeNameOf<T>() : std::move(name), TypeKind::Component, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    info.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    return ComponentBuilder<T>(*this, info);
}

template <class T>
RecordBuilder<T> TypeRegistry::record(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "a record needs a default constructor");
    return RecordBuilder<T>(
        define(name.empty() ? typeNameOf<T>() : std::move(name), TypeKind::Record, typeid(T)));
}

template <class E>
void TypeRegistry::enumeration(std::string name,
                               std::initializer_list<std::pair<std::string_view, E>> members) {
    static_assert(std::is_enum_v<E>);
    TypeInfo& info = define(std::move(name), TypeKind::Enum, typeid(E));
    for (auto& [n, v] : members)
        info.members.push_back(EnumMember{std::string(n), static_cast<std::int64_t>(v)});
}

}  // namespace sc
