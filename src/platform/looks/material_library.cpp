/*
 * Keeps one Material object per name in a map and creates it on first request. define goes through
 * shared and overwrites that same object in place, so earlier holders stay attached.
 */
#include "platform/looks/material_library.h"

namespace sc {

MaterialLibrary::MaterialLibrary(Engine&) {}

std::shared_ptr<Material> MaterialLibrary::shared(std::string_view name) {
    std::string key(name.empty() ? std::string_view(kDefaultName) : name);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto made = std::make_shared<Material>(key);
    materials_.emplace(std::move(key), made);
    return made;
}

Material& MaterialLibrary::define(const Material& look) {
    auto m = shared(look.name());
    const std::string name = m->name();  // keeps the library's key for an unnamed look
    *m = look;
    // The assignment copied look's name too, which is empty for an unnamed look.
    m->setName(name);
    return *m;
}

bool MaterialLibrary::has(std::string_view name) const {
    return materials_.count(std::string(name.empty() ? std::string_view(kDefaultName) : name)) > 0;
}

}  // namespace sc
