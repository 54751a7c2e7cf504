#pragma once
// The simulated remote-configuration service of one run (an engine module:
// engine.module<RemoteConfigService>()).
//
// Settings, from the services file's "remoteConfig" section (all optional):
//   "values"      {"key": bool | number | string, ...}: what the remote console holds; default:
//                 every ad switch the game fetches, set to true (what the game's stored defaults
//                 say, so a default run behaves the same online and offline)
//   "fetchDelay"  seconds of real time a fetch takes, default 0.3
//   "fail"        bool, default false: every fetch fails (a server error)
//   "offline"     bool, default false: every fetch fails as if the device had no network; a
//                 fetch asked while the device's reachability is none fails the same way
// A value of the wrong kind is reported with a warning and its default is used (a value of the
// wrong kind inside "values" is left out).
//
// A fetch completes after the delay: a successful one makes the remote values the fetched
// configuration and answers {Remote, Success}; a failed one keeps whatever was fetched before in
// this run and answers {Cached, Failed}, or {Default, Failed} when nothing was fetched yet. The
// completion goes to every subscriber on the main thread through the engine's scheduler (real time,
// so also while the time scale is 0), and only to listeners still alive. Every call and every
// notification is written to the trace as a "remote_config" event.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/real_time_calls.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class Component;

// Where the configuration a completed fetch leaves in force came from.
enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Pending, Success, Failed };
const char* toString(ConfigOrigin origin);         // "Default", "Cached", "Remote"
const char* toString(ConfigRequestStatus status);  // "None", "Pending", "Success", "Failed"

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
    // True only for a fetch that brought the remote values.
    bool fetched() const {
        return status == ConfigRequestStatus::Success && requestOrigin == ConfigOrigin::Remote;
    }
};

class RemoteConfigService {
public:
    explicit RemoteConfigService(Engine& engine);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    using FetchCompleted = std::function<void(const ConfigResponse&)>;
    // The handler hears every fetch completed while `listener` lives (or until unsubscribed).
    // Returns an id for unsubscribe.
    int subscribeFetchCompleted(Handle<Component> listener, FetchCompleted handler);
    void unsubscribe(int id);  // an unknown id is ignored

    // Starts a fetch; the attributes (JSON objects) are what the real service would target by.
    void fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

    // The fetched configuration's value under `key` as a bool: a bool as it is, a number as
    // non-zero, a string "true"/"false"/"1"/"0" (any case); `defaultValue` when the key is
    // absent (or nothing was fetched yet) or the value is none of these.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    bool hasKey(const std::string& key) const;

    int fetchesAsked() const { return fetches_; }
    int subscribers() const;
    // Completions handed to a live listener so far.
    int notificationsDelivered() const { return delivered_; }
    // The response of the last completed fetch; nullopt before the first completes.
    const std::optional<ConfigResponse>& lastResponse() const { return last_; }

private:
    struct Subscription {
        int id;
        Handle<Component> listener;
        FetchCompleted handler;
    };
    void trace(const nlohmann::json& fields) const;
    void complete(const ConfigResponse& response);
    bool deviceOffline() const;

    Engine& engine_;
    nlohmann::json remote_ = nlohmann::json::object();   // what a fetch would bring
    nlohmann::json fetched_ = nlohmann::json::object();  // what the last good fetch brought
    bool hasFetched_ = false;
    float fetchDelay_ = 0.3f;
    bool fail_ = false;
    bool offline_ = false;
    int fetches_ = 0;
    int delivered_ = 0;
    int nextId_ = 1;
    std::optional<ConfigResponse> last_;
    std::vector<Subscription> subscriptions_;
    RealTimeCalls calls_;  // the pending fetches
};

}  // namespace sc
