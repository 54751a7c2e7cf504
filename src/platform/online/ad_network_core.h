#pragma once
// What a simulated ad network's ad objects share with it: the engine, the trace, the record of
// calls, the load scripts and the delivery of notifications. Held by the network module; ad
// objects keep it weakly and pending notifications end with it, so nothing is delivered once
// the network is gone.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/ad_settings.h"
#include "platform/online/ad_types.h"
#include "platform/online/real_time_calls.h"

namespace sc {

class Engine;

class AdNetworkCore {
public:
    AdNetworkCore(Engine& engine, std::string network);

    Engine& engine() const { return engine_; }
    const std::string& network() const { return network_; }

    AdFormatSettings& settings(AdFormat f) { return settings_[static_cast<int>(f)]; }
    const AdFormatSettings& settings(AdFormat f) const { return settings_[static_cast<int>(f)]; }
    // Sets a format's settings; its load script starts again from their first entry.
    void configure(AdFormat f, AdFormatSettings s);
    // The outcome of the next load of that format.
    bool nextLoad(AdFormat f);
    void setLoadScript(AdFormat f, std::vector<bool> outcomes);

    // Records and traces ("ad_call") a call.
    void call(AdFormat f, const std::string& unit, std::string_view op,
              const nlohmann::json& extra = nullptr);
    // Records and traces ("ad_event") a notification; `listeners` is how many will hear it.
    void event(AdFormat f, const std::string& unit, std::string_view op, int listeners,
               const nlohmann::json& extra = nullptr);
    // Traces a network-wide call or event (initialisation).
    void networkCall(std::string_view op, const nlohmann::json& extra = nullptr);
    void networkEvent(std::string_view op, bool delivered, const nlohmann::json& extra = nullptr);

    // Runs `fn` after `delay` seconds of real time, on the main thread, unless the core is gone.
    void after(float delay, std::function<void()> fn);

    const std::vector<AdRecord>& calls() const { return calls_; }
    const std::vector<AdRecord>& events() const { return events_; }
    int countCalls(AdFormat f, std::string_view op) const;
    int countEvents(AdFormat f, std::string_view op) const;

private:
    Engine& engine_;
    std::string network_;
    std::array<AdFormatSettings, 6> settings_{};
    std::vector<AdLoadScript> scripts_;
    std::vector<AdRecord> calls_, events_;
    RealTimeCalls later_;
};

}  // namespace sc
