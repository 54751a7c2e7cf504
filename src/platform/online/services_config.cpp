#include "platform/online/services_config.h"

#include "platform/scene/engine.h"

namespace sc {

const nlohmann::json& servicesSection(const Engine& engine, std::string_view section) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* all = engine.services().servicesConfig;
    if (!all || !all->is_object()) return empty;
    auto it = all->find(section);
    return it != all->end() && it->is_object() ? *it : empty;
}

}  // namespace sc
