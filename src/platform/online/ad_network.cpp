/*
 * Sets up an ad network from its configuration section and leaves the records of calls and events
 * to a shared core, to which the counting methods forward. Settings come from "ads", then the
 * network's name, then "initialize" or the format's name.
 */
#include "platform/online/ad_network.h"

#include "platform/online/ad_network_core.h"
#include "platform/online/services_config.h"
#include "platform/scene/engine.h"

namespace sc {

AdNetwork::AdNetwork(Engine& engine, std::string network, std::span<const AdFormat> formats)
    : core_(std::make_shared<AdNetworkCore>(engine, std::move(network))) {
    // The name was moved into the core above, so it has to be read back from there.
    const ServiceSettings s = ServiceSettings(engine, "ads").child(core_->network());
    init_ = readAdInitSettings(s.child("initialize"));
    for (AdFormat f : formats)
        core_->configure(f, readAdFormatSettings(s.child(toString(f))));
}

AdNetwork::~AdNetwork() = default;

ServiceSettings AdNetwork::settings() const {
    // The constructor has warned about a section that is not an object already.
    const nlohmann::json* section = ServiceSettings(core_->engine(), "ads").find(core_->network());
    // A section of the wrong type is treated like an absent one, so the settings are built from
    // null and no second warning is logged.
    if (section && !section->is_object()) section = nullptr;
    return ServiceSettings(core_->engine().log(), section, "ads." + core_->network());
}

const std::vector<AdRecord>& AdNetwork::calls() const {
    return core_->calls();
}
const std::vector<AdRecord>& AdNetwork::events() const {
    return core_->events();
}
int AdNetwork::countCalls(AdFormat format, const std::string& op) const {
    return core_->countCalls(format, op);
}
int AdNetwork::countEvents(AdFormat format, const std::string& op) const {
    return core_->countEvents(format, op);
}

}  // namespace sc
