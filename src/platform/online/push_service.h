#pragma once
// The simulated push-messaging service of one run (an engine module: engine.module<PushService>()).
//
// Settings, from the services file's "push" section (all optional): those of the dependency
// check (dependency_check.h; "checkDelay" defaults to 0.1), and
//   "token"       the registration token, default "simulated-push-token"
//   "tokenDelay"  seconds of real time from subscribing to the token's arrival, default 0.2
//   "messages"    [{"at": seconds of real time since the run started, "from": "...",
//                   "text": "..."}], default none
// A value of the wrong kind is reported with a warning and its default is used (a damaged
// message entry is left out).
//
// Answers and notifications arrive on the main thread through the engine's scheduler, in real
// time, and only to listeners that are still alive. A message that falls due while nobody is
// subscribed waits for the first subscriber (the platform keeps it for the app). Every call and
// every notification is written to the trace as a "push" event.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/online/dependency_check.h"
#include "platform/online/real_time_calls.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class Component;

struct PushMessage {
    std::string from;
    std::string text;
};

class PushService {
public:
    explicit PushService(Engine& engine);
    ~PushService();
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;

    // `done` gets the status after the configured delay, unless `listener` is gone by then.
    void checkAndFixDependencies(Handle<Component> listener,
                                 std::function<void(DependencyStatus)> done);
    // Subscriptions last while their listener lives (or until unsubscribed). Each token
    // subscriber gets the token once, `tokenDelay` after subscribing. Return an id.
    int subscribeTokenReceived(Handle<Component> listener,
                               std::function<void(const std::string& token)> fn);
    int subscribeMessageReceived(Handle<Component> listener,
                                 std::function<void(const PushMessage& message)> fn);
    void unsubscribe(int id);

    int checksAsked() const { return check_.asked(); }
    // Live subscriptions of each kind.
    int tokenSubscribers() const;
    int messageSubscribers() const;
    // Notifications handed to a live listener so far.
    int tokensDelivered() const { return tokensDelivered_; }
    int messagesDelivered() const { return messagesDelivered_; }

private:
    struct Subscription {
        int id;
        Handle<Component> listener;
        std::function<void(const std::string&)> onToken;
        std::function<void(const PushMessage&)> onMessage;
    };
    void trace(const nlohmann::json& fields) const;
    void messageDue(const PushMessage& message);
    void deliver(const PushMessage& message);
    void deliverPending();
    bool live(const Subscription& s) const { return s.listener.alive(); }

    Engine& engine_;
    DependencyCheck check_;
    std::string token_ = "simulated-push-token";
    float tokenDelay_ = 0.2f;
    int tokensDelivered_ = 0;
    int messagesDelivered_ = 0;
    int nextId_ = 1;
    std::vector<Subscription> subscriptions_;
    std::vector<PushMessage> pending_;  // due while nobody listened
    RealTimeCalls calls_;
};

}  // namespace sc
