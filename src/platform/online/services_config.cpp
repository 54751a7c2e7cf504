/*
 * Reads typed settings out of the services JSON, putting a fallback in place of what is absent or
 * of the wrong kind. servicesSection picks a top-level object, ServiceSettings wraps it and child
 * goes one level deeper, extending the name used in warnings. Nothing is copied from the JSON
 * until a value is read, so the document must outlive the settings that point into it.
 */
#include "platform/online/services_config.h"

#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sc {

namespace {

// Static, so that references and section_ pointers to it stay valid after the call.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

}  // namespace

const nlohmann::json& servicesSection(const Engine& engine, std::string_view section) {
    const nlohmann::json* all = engine.services().servicesConfig;
    if (!all || !all->is_object()) return emptyObject();
    auto it = all->find(section);
    return it != all->end() && it->is_object() ? *it : emptyObject();
}

// section_ is declared before where_, so name is read before it is moved from; swapping the two
// members would look up a moved-from string.
ServiceSettings::ServiceSettings(const Engine& engine, std::string name)
    : log_(engine.log()), section_(&servicesSection(engine, name)), where_(std::move(name)) {}

ServiceSettings::ServiceSettings(Log& log, const nlohmann::json* section, std::string where)
    : log_(log), section_(section ? section : &emptyObject()), where_(std::move(where)) {
    // An absent section was already replaced by the empty object and passes silently. A JSON null
    // in the file is a value, not an absence, so it is warned about.
    if (section_->is_object()) return;
    log_.warning("services: " + where_ + ": expected an object, using the defaults");
    section_ = &emptyObject();
}

const nlohmann::json* ServiceSettings::find(std::string_view key) const {
    auto it = section_->find(key);
    return it == section_->end() ? nullptr : &*it;
}

ServiceSettings ServiceSettings::child(std::string_view key) const {
    return ServiceSettings(log_, find(key), where_ + "." + std::string(key));
}

void ServiceSettings::warn(std::string_view key, std::string_view expected,
                           std::string_view outcome) const {
    log_.warning("services: " + where_ + "." + std::string(key) + ": expected " +
                 std::string(expected) + ", " + std::string(outcome));
}

bool ServiceSettings::boolean(std::string_view key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    warn(key, "a boolean");
    return fallback;
}

float ServiceSettings::seconds(std::string_view key, float fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    // Integers and zero are accepted; -1 or "2" warns and gives the fallback.
    if (v->is_number() && v->get<double>() >= 0) return v->get<float>();
    warn(key, "a number of seconds >= 0");
    return fallback;
}

std::string ServiceSettings::string(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    warn(key, "a string");
    return fallback;
}

}  // namespace sc
