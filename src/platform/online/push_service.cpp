/*
 * Simulates push messaging on a clock. The constructor reads the settings and schedules each valid
 * configured message, while each token subscription schedules its own token delivery. A message
 * that falls due goes to the live message subscribers, or into a pending list that the next
 * message subscription empties. Both kinds of subscriber share one list and one id counter.
 * Handlers may change that list while they run, so the code that calls them works on copies.
 */
#include "platform/online/push_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/online/services_config.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/services/trace.h"

namespace sc {

namespace {

constexpr const char* kSection = "push";

}  // namespace

PushService::PushService(Engine& engine)
    : engine_(engine),
      check_(engine, ServiceSettings(engine, kSection), 0.1f, kSection),
      calls_(engine.scheduler()) {
    const ServiceSettings s(engine, kSection);
    tokenDelay_ = s.seconds("tokenDelay", tokenDelay_);
    token_ = s.string("token", token_);

    const nlohmann::json* messages = s.find("messages");
    if (!messages) return;
    if (!messages->is_array()) {
        s.warn("messages", "a list");
        return;
    }
    const double now = engine.time().realtimeSinceStartup();
    for (std::size_t i = 0; i < messages->size(); ++i) {
        const nlohmann::json& m = (*messages)[i];
        // The object test must come first, because value() throws on JSON that is not an object. A
        // missing "at" or "text" becomes null and fails its type test, while a missing "from"
        // counts as an empty string.
        const bool ok = m.is_object() && m.value("at", nlohmann::json()).is_number() &&
                        m.value("text", nlohmann::json()).is_string() &&
                        m.value("from", nlohmann::json("")).is_string();
        if (!ok || m["at"].get<double>() < 0) {
            s.warn("messages/" + std::to_string(i), "{\"at\": seconds >= 0, \"text\": \"...\"}",
                   "left out");
            continue;
        }
        PushMessage message{m.value("from", std::string()), m["text"].get<std::string>()};
        // "at" counts from the start of the run, so time already spent is taken off: with now at
        // 3, an "at" of 5 waits 2 seconds and an "at" of 1 is due at once.
        const float delay = static_cast<float>(std::max(0.0, m["at"].get<double>() - now));
        calls_.after(delay, [this, message] { messageDue(message); });
    }
}

PushService::~PushService() = default;

void PushService::trace(const nlohmann::json& fields) const {
    if (Trace* t = engine_.trace()) t->write("push", fields);
}

void PushService::checkAndFixDependencies(Handle<Component> listener,
                                          std::function<void(DependencyStatus)> done) {
    check_.run(std::move(listener), std::move(done));
}

int PushService::subscribeTokenReceived(Handle<Component> listener,
                                        std::function<void(const std::string&)> fn) {
    const int id = nextId_++;
    // Only one of the two callbacks is filled. The empty one is how the counting and delivery code
    // tells the two kinds apart.
    subscriptions_.push_back({id, listener, std::move(fn), {}});
    trace({{"call", "subscribeTokenReceived"}, {"id", id}});
    // The call keeps the id and looks the entry up again when due, since the list may have grown,
    // shrunk or moved by then. If the entry or its listener is gone, the trace records delivered
    // as false and nothing is counted.
    calls_.after(tokenDelay_, [this, id] {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [id](const Subscription& s) { return s.id == id; });
        const bool delivered = it != subscriptions_.end() && live(*it) && it->onToken;
        trace({{"notification", "tokenReceived"},
               {"token", token_},
               {"id", id},
               {"delivered", delivered}});
        if (!delivered) return;
        ++tokensDelivered_;
        auto fn = it->onToken;  // the handler may unsubscribe
        fn(token_);
    });
    return id;
}

int PushService::subscribeMessageReceived(Handle<Component> listener,
                                          std::function<void(const PushMessage&)> fn) {
    const int id = nextId_++;
    subscriptions_.push_back({id, listener, {}, std::move(fn)});
    trace({{"call", "subscribeMessageReceived"}, {"id", id}});
    // Waiting messages go through the scheduler, as the other notifications do. Several
    // subscriptions may each schedule this; the first run that finds a live subscriber takes the
    // whole list and later ones find it empty.
    if (!pending_.empty()) calls_.after(0, [this] { deliverPending(); });
    return id;
}

void PushService::unsubscribe(int id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
    trace({{"call", "unsubscribe"}, {"id", id}});
}

int PushService::tokenSubscribers() const {
    return static_cast<int>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [this](const Subscription& s) { return live(s) && s.onToken; }));
}

int PushService::messageSubscribers() const {
    return static_cast<int>(
        std::count_if(subscriptions_.begin(), subscriptions_.end(),
                      [this](const Subscription& s) { return live(s) && s.onMessage; }));
}

// A message that has to wait is traced twice: here with delivered false, and again with true once
// deliver() hands it out.
void PushService::messageDue(const PushMessage& message) {
    if (messageSubscribers() == 0) {
        trace({{"notification", "messageReceived"},
               {"from", message.from},
               {"text", message.text},
               {"delivered", false}});
        pending_.push_back(message);
        return;
    }
    deliver(message);
}

void PushService::deliverPending() {
    // The subscriber that caused this call may have gone since, in which case the messages stay
    // pending for the next one.
    if (messageSubscribers() == 0) return;
    // The list is emptied before any handler runs, so a message queued meanwhile lands in a fresh
    // list and not in the one being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const PushMessage& m : pending)
        deliver(m);
}

void PushService::deliver(const PushMessage& message) {
    trace({{"notification", "messageReceived"},
           {"from", message.from},
           {"text", message.text},
           {"delivered", true}});
    // A copy: a handler may subscribe or unsubscribe while we walk.
    const auto subscribers = subscriptions_;
    for (const Subscription& s : subscribers) {
        if (!live(s) || !s.onMessage) continue;
        // This counts handler calls, not messages: one message with three live subscribers adds 3.
        ++messagesDelivered_;
        s.onMessage(message);
    }
}

}  // namespace sc
