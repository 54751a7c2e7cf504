/*
 * Keeps the settings and load scripts of one simulated network and writes down what passes through
 * it. Calls and events of a format go to an in-memory list, which the counters scan, and then to
 * the trace if the engine has one; network-wide ones go to the trace alone. Settings and scripts
 * are both indexed by the format's enum value.
 */
#include "platform/online/ad_network_core.h"

#include "platform/scene/engine.h"
#include "platform/services/trace.h"

namespace sc {

AdNetworkCore::AdNetworkCore(Engine& engine, std::string network)
    : engine_(engine), network_(std::move(network)), later_(engine.scheduler()) {
    // One script per settings entry, in the same order; configure, nextLoad and setLoadScript
    // index the list without a range check.
    for (const auto& s : settings_)
        scripts_.emplace_back(s.loads);
}

void AdNetworkCore::configure(AdFormat f, AdFormatSettings s) {
    // The script copies the outcomes before s is moved from, so these two steps must keep their
    // order.
    scripts_[static_cast<int>(f)] = AdLoadScript(s.loads);
    settings(f) = std::move(s);
}

bool AdNetworkCore::nextLoad(AdFormat f) {
    return scripts_[static_cast<int>(f)].next();
}

void AdNetworkCore::setLoadScript(AdFormat f, std::vector<bool> outcomes) {
    // Copied, because the script takes the list itself below. An empty list stays empty here,
    // while the script turns it into one success.
    settings(f).loads = outcomes;
    scripts_[static_cast<int>(f)] = AdLoadScript(std::move(outcomes));
}

namespace {
nlohmann::json fields(const std::string& network, AdFormat f, const std::string& unit,
                      std::string_view op, const nlohmann::json& extra) {
    nlohmann::json j = {{"network", network}, {"format", toString(f)}, {"unit", unit}, {"op", op}};
    // Merged last, so an extra key of the same name replaces the standard one; the default null
    // adds nothing.
    if (extra.is_object()) j.update(extra);
    return j;
}
}  // namespace

void AdNetworkCore::call(AdFormat f, const std::string& unit, std::string_view op,
                         const nlohmann::json& extra) {
    calls_.push_back({f, unit, std::string(op)});
    if (Trace* t = engine_.trace()) t->write("ad_call", fields(network_, f, unit, op, extra));
}

void AdNetworkCore::event(AdFormat f, const std::string& unit, std::string_view op, int listeners,
                          const nlohmann::json& extra) {
    events_.push_back({f, unit, std::string(op)});
    if (Trace* t = engine_.trace()) {
        auto j = fields(network_, f, unit, op, extra);
        // Set after the merge, so extra cannot replace it.
        j["delivered"] = listeners > 0;
        t->write("ad_event", j);
    }
}

void AdNetworkCore::networkCall(std::string_view op, const nlohmann::json& extra) {
    if (Trace* t = engine_.trace()) {
        nlohmann::json j = {{"network", network_}, {"op", op}};
        if (extra.is_object()) j.update(extra);
        t->write("ad_call", j);
    }
}

void AdNetworkCore::networkEvent(std::string_view op, bool delivered, const nlohmann::json& extra) {
    if (Trace* t = engine_.trace()) {
        nlohmann::json j = {{"network", network_}, {"op", op}, {"delivered", delivered}};
        if (extra.is_object()) j.update(extra);
        t->write("ad_event", j);
    }
}

void AdNetworkCore::after(float delay, std::function<void()> fn) {
    later_.after(delay, std::move(fn));
}

int AdNetworkCore::countCalls(AdFormat f, std::string_view op) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.format == f && c.op == op) ++n;
    return n;
}

int AdNetworkCore::countEvents(AdFormat f, std::string_view op) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.format == f && e.op == op) ++n;
    return n;
}

}  // namespace sc
