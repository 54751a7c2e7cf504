#pragma once
// How a C++ field type is read from and written to scene files. FieldCodec<T>::type() gives the
// ValueType that the loader and the dump work from; registering a field of an unsupported type
// does not compile.
//
// Supported: bool, int, float, double, std::string, Vector2/3/4, Quaternion (Euler [x,y,z]
// degrees or [x,y,z,w]), Color ("#RRGGBB[AA]" or [r,g,b(,a)]), registered enumerations (member
// name or a defined number), registered records (a JSON object), std::vector of any of these,
// Handle<SceneObject>, Handle<Transform>, Handle<T> of a component type and EventList.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/data/event_list.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace sc {

enum class ValueKind : std::uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Enum,          // registered enumeration
    Record,        // registered plain struct
    List,          // std::vector<element>
    ObjectRef,     // Handle<SceneObject>
    TransformRef,  // Handle<Transform>
    ComponentRef,  // Handle<T>, T a component type
    Events,        // EventList
};

// A field's value type, with the plumbing the loader needs for the generic kinds. Values live
// in the owning object; every function takes the address of the field (or list element).
struct ValueType {
    ValueKind kind;
    // Enum, Record and ComponentRef: the C++ type, looked up in the registry when used, so a
    // field may name a type that registers later.
    const std::type_info* cpp = nullptr;

    // List
    const ValueType* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;

    // Enum: the value as a number.
    std::int64_t (*enumGet)(const void* value) = nullptr;
    void (*enumSet)(void* value, std::int64_t n) = nullptr;

    // ComponentRef: assign (false when the component is not of the handle's type), the first
    // component of that type on an object, and the current target (null when gone or empty).
    bool (*refAssign)(void* handle, const std::shared_ptr<Component>& c) = nullptr;
    Component* (*refFirstOn)(const SceneObject& obj) = nullptr;
    Component* (*refGet)(const void* handle) = nullptr;
};

template <class T, class Enable = void>
struct FieldCodec {
    // Any other class type is a record; it must be registered with TypeRegistry::record before
    // a scene uses the field.
    static_assert(std::is_class_v<T> && !std::is_polymorphic_v<T>,
                  "unsupported field type for a scene file");
    static const ValueType& type() {
        static const ValueType t{ValueKind::Record, &typeid(T)};
        return t;
    }
};

#define SC_PLAIN_CODEC(Type, Kind)                     \
    template <>                                        \
    struct FieldCodec<Type> {                          \
        static const ValueType& type() {               \
            static const ValueType t{ValueKind::Kind}; \
            return t;                                  \
        }                                              \
    }
SC_PLAIN_CODEC(bool, Bool);
SC_PLAIN_CODEC(int, Int);
SC_PLAIN_CODEC(float, Float);
SC_PLAIN_CODEC(double, Double);
SC_PLAIN_CODEC(std::string, String);
SC_PLAIN_CODEC(Vector2, Vector2);
SC_PLAIN_CODEC(Vector3, Vector3);
SC_PLAIN_CODEC(Vector4, Vector4);
SC_PLAIN_CODEC(Quaternion, Quaternion);
SC_PLAIN_CODEC(Color, Color);
SC_PLAIN_CODEC(Handle<SceneObject>, ObjectRef);
SC_PLAIN_CODEC(Handle<Transform>, TransformRef);
SC_PLAIN_CODEC(EventList, Events);
#undef SC_PLAIN_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const ValueType& type() {
        static const ValueType t = [] {
            ValueType v{ValueKind::Enum, &typeid(E)};
            v.enumGet = [](const void* p) -> std::int64_t {
                return static_cast<std::int64_t>(*static_cast<const E*>(p));
            };
            v.enumSet = [](void* p, std::int64_t n) { *static_cast<E*>(p) = static_cast<E>(n); };
            return v;
        }();
        return t;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "use std::vector<int> instead of std::vector<bool>");
    static const ValueType& type() {
        static const ValueType t = [] {
            ValueType v{ValueKind::List};
            v.element = &FieldCodec<T>::type();
            v.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
            v.resize = [](void* p, std::size_t n) {
                auto& list = *static_cast<std::vector<T>*>(p);
                list.clear();  // fresh elements: a list in a file replaces the whole list
                list.resize(n);
            };
            v.at = [](void* p, std::size_t i) -> void* {
                return &(*static_cast<std::vector<T>*>(p))[i];
            };
            return v;
        }();
        return t;
    }
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const ValueType& type() {
        static const ValueType t = [] {
            ValueType v{ValueKind::ComponentRef, &typeid(T)};
            v.refAssign = [](void* p, const std::shared_ptr<Component>& c) {
                auto typed = std::dynamic_pointer_cast<T>(c);
                if (!typed && c) return false;
                *static_cast<Handle<T>*>(p) = Handle<T>(typed);
                return true;
            };
            v.refFirstOn = [](const SceneObject& obj) -> Component* {
                return obj.getComponent<T>();
            };
            v.refGet = [](const void* p) -> Component* {
                return static_cast<const Handle<T>*>(p)->get();
            };
            return v;
        }();
        return t;
    }
};

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<!std::is_base_of_v<Component, T>>> {
    static_assert(std::is_base_of_v<Component, T>,
                  "handles in scene files point at SceneObject, Transform or a component type");
};

}  // namespace sc
