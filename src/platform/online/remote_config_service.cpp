/*
 * Simulates a remote configuration console. The constructor builds the remote values from the
 * settings; a fetch settles its outcome when it is asked for and, after a delay, copies those
 * values into the fetched set or leaves that set as it was. Completion then tells the live
 * subscribers, and the getters read only the fetched set, so remote values become visible through
 * a successful fetch and are already in place when the handlers run.
 */
#include "platform/online/remote_config_service.h"

#include <algorithm>
#include <cctype>

#include "platform/online/services_config.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/services/trace.h"

namespace sc {

namespace {

constexpr const char* kSection = "remoteConfig";

// What the remote console holds when the services file says nothing: the ad switches the game
// fetches, all on, as its stored defaults are.
nlohmann::json defaultValues() {
    nlohmann::json v = nlohmann::json::object();
    for (const char* key : {"BannerShow", "MainMenu", "LevelSelection", "LoadingScreen1",
                            "LoadingScreen2", "Gameplay", "OnPause", "OnComplete", "OnFailed",
                            "onReward", "adaptiveBanner", "RewardedInterstital", "AppOpenAd"})
        v[key] = true;
    return v;
}

// The character is taken as unsigned because tolower() is undefined for negative values, which a
// plain char may hold for non-ASCII text.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Numbers count as true unless zero, so 0.5 is true. Text is accepted only as "true", "false", "1"
// or "0" in any letter case: "TRUE" is true, but "2" or "yes" gives no value and leaves the choice
// to the caller.
std::optional<bool> asBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const std::string s = lower(v.get<std::string>());
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

}  // namespace

const char* toString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "Default";
        case ConfigOrigin::Cached:
            return "Cached";
        case ConfigOrigin::Remote:
            return "Remote";
    }
    return "?";
}

const char* toString(ConfigRequestStatus status) {
    switch (status) {
        case ConfigRequestStatus::None:
            return "None";
        case ConfigRequestStatus::Pending:
            return "Pending";
        case ConfigRequestStatus::Success:
            return "Success";
        case ConfigRequestStatus::Failed:
            return "Failed";
    }
    return "?";
}

RemoteConfigService::RemoteConfigService(Engine& engine)
    : engine_(engine), calls_(engine.scheduler()) {
    const ServiceSettings s(engine, kSection);
    remote_ = defaultValues();
    if (const nlohmann::json* values = s.find("values")) {
        if (!values->is_object()) {
            s.warn("values", "an object of keys to bool, number or string");
        } else {
            // A valid "values" object replaces the built-in switches and is not merged with them:
            // {"AppOpenAd": false} leaves that one key, and the other twelve no longer exist
            // remotely.
            remote_ = nlohmann::json::object();
            for (auto& [key, value] : values->items()) {
                if (value.is_boolean() || value.is_number() || value.is_string())
                    remote_[key] = value;
                else
                    s.warn("values." + key, "a bool, number or string", "left out");
            }
        }
    }
    fetchDelay_ = s.seconds("fetchDelay", fetchDelay_);
    fail_ = s.boolean("fail", fail_);
    offline_ = s.boolean("offline", offline_);
}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::trace(const nlohmann::json& fields) const {
    if (Trace* t = engine_.trace()) t->write("remote_config", fields);
}

int RemoteConfigService::subscribeFetchCompleted(Handle<Component> listener,
                                                 FetchCompleted handler) {
    const int id = nextId_++;
    subscriptions_.push_back({id, std::move(listener), std::move(handler)});
    trace({{"call", "subscribeFetchCompleted"}, {"id", id}});
    return id;
}

void RemoteConfigService::unsubscribe(int id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
    trace({{"call", "unsubscribeFetchCompleted"}, {"id", id}});
}

int RemoteConfigService::subscribers() const {
    // Entries of dead listeners stay in the list until the next completion removes them, so the
    // list's size would count too many.
    return static_cast<int>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [](const Subscription& s) { return s.listener.alive(); }));
}

bool RemoteConfigService::deviceOffline() const {
    const Application* app = engine_.services().application;
    // Without an application service the device counts as online.
    return app && app->internetReachability() == Reachability::NotReachable;
}

// The attributes are only written to the trace and do not affect the values returned. Each call
// schedules its own completion, so two overlapping fetches notify the subscribers twice.
void RemoteConfigService::fetchConfigs(const nlohmann::json& userAttributes,
                                       const nlohmann::json& appAttributes) {
    ++fetches_;
    trace({{"call", "fetchConfigs"},
           {"userAttributes", userAttributes},
           {"appAttributes", appAttributes}});
    // Whether the device is online counts when the request goes out.
    const bool ok = !fail_ && !offline_ && !deviceOffline();
    calls_.after(fetchDelay_, [this, ok] {
        ConfigResponse r;
        if (ok) {
            // The whole set is replaced, so a key that is absent remotely is absent here too.
            fetched_ = remote_;
            hasFetched_ = true;
            r = {ConfigOrigin::Remote, ConfigRequestStatus::Success};
        } else {
            // A failure keeps the values fetched earlier, and the origin says whether there are
            // any: a failed first fetch reports Default, and a failure after a success reports
            // Cached.
            r = {hasFetched_ ? ConfigOrigin::Cached : ConfigOrigin::Default,
                 ConfigRequestStatus::Failed};
        }
        complete(r);
    });
}

void RemoteConfigService::complete(const ConfigResponse& response) {
    // Stored before the handlers are called, so the last response is already this one while they
    // run.
    last_ = response;
    // Subscriptions of listeners that are gone are of no further use.
    std::erase_if(subscriptions_, [](const Subscription& s) { return !s.listener.alive(); });
    trace({{"notification", "fetchCompleted"},
           {"origin", toString(response.requestOrigin)},
           {"status", toString(response.status)},
           {"listeners", subscriptions_.size()}});
    // Handlers may subscribe, unsubscribe or destroy other listeners: walk a copy, and skip
    // any entry unsubscribed or gone meanwhile.
    const std::vector<Subscription> targets = subscriptions_;
    for (const Subscription& s : targets) {
        // Entries are matched by id because positions shift when a handler unsubscribes someone,
        // and ids are not reused. A subscription added by a handler is not in the copy and first
        // hears the next completion.
        const bool still = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                       [&](const Subscription& x) { return x.id == s.id; });
        if (!still || !s.listener.alive() || !s.handler) continue;
        ++delivered_;
        s.handler(response);
    }
}

// The default is returned both for a missing key and for a value asBool() cannot read, so a stored
// "yes" with a default of false gives false. The trace shows the value returned, not the stored
// one.
bool RemoteConfigService::getBool(const std::string& key, bool defaultValue) const {
    bool value = defaultValue;
    if (auto it = fetched_.find(key); it != fetched_.end())
        value = asBool(*it).value_or(defaultValue);
    trace({{"call", "getBool"}, {"key", key}, {"value", value}});
    return value;
}

// Tells only that the key was fetched; getBool() may still fall back to its default for it.
bool RemoteConfigService::hasKey(const std::string& key) const {
    return fetched_.contains(key);
}

}  // namespace sc
