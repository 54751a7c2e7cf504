#pragma once
// The registered name of a C++ type: its demangled name without namespaces
// ("sc::BoxCollider" -> "BoxCollider", "Trov_GameController" stays).
#include <string>
#include <typeindex>
#include <typeinfo>

namespace sc {

const std::string& typeNameOf(const std::type_info& type);

template <class T>
const std::string& typeNameOf() {
    static const std::string& name = typeNameOf(typeid(T));
    return name;
}

}  // namespace sc
