#pragma once
// The shared materials of one run (an engine module: engine.module<MaterialLibrary>()). The same
// name always gives the same shared material; a name never defined gives a plain white material
// of that name, made on first ask. Renderers hold shared materials and make their own copy on
// first write (see MeshRenderer), so editing a shared material shows on every renderer that has
// not made its own.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/looks/material.h"

namespace sc {

class Engine;

class MaterialLibrary {
public:
    static constexpr const char* kDefaultName = "Default";

    explicit MaterialLibrary(Engine& engine);

    // The shared material of that name (empty: kDefaultName); never null.
    std::shared_ptr<Material> shared(std::string_view name);
    // Sets what the shared material of that name looks like. Renderers holding it see the
    // change (the object stays the same); their own copies do not.
    Material& define(const Material& look);
    bool has(std::string_view name) const;
    std::size_t size() const { return materials_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace sc
