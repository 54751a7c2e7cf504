#pragma once
// What both simulated ad networks are built on: the core their ads share, the settings read
// from the services file's "ads.<network>" section, and the record of what was asked of the
// network and what it sent, in order (tests; the trace has the same).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/online/ad_settings.h"
#include "platform/online/ad_types.h"

namespace sc {

class Engine;
class AdNetworkCore;
class ServiceSettings;

class AdNetwork {
public:
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const std::vector<AdRecord>& calls() const;
    const std::vector<AdRecord>& events() const;
    int countCalls(AdFormat format, const std::string& op) const;
    int countEvents(AdFormat format, const std::string& op) const;

protected:
    // Configures each of `formats` and the initialisation from "ads.<network>".
    AdNetwork(Engine& engine, std::string network, std::span<const AdFormat> formats);
    ~AdNetwork();

    // "ads.<network>", for the settings only one network has (read after the constructor's).
    ServiceSettings settings() const;

    std::shared_ptr<AdNetworkCore> core_;
    AdInitSettings init_;
};

}  // namespace sc
