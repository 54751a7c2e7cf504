/*
 * Runs a chain of steps in which each starts the next: a delayed start, a one-time check of a
 * stored flag, the service's dependency check, and the two subscriptions. The callbacks hold a
 * handle to the component instead of a bare pointer, so one that arrives after the component is
 * gone does nothing.
 */
#include "ads/push_notifications.h"

#include "platform/online/push_service.h"
#include "platform/scene/engine.h"
#include "platform/services/preferences.h"

namespace sitecrew {

void PushNotifications::start() {
    invoke([this] { Initilize(); }, InitializeDelay);
}

void PushNotifications::Initilize() {
    sc::Preferences& prefs = engine().preferences();
    if (prefs.getInt(PreferenceKey, 0) != 0) return;
    // Set before the check: a failed check is not retried on a later run either.
    prefs.setInt(PreferenceKey, 1);
    auto self = handle<PushNotifications>();
    engine().module<sc::PushService>().checkAndFixDependencies(
        self, [self](sc::DependencyStatus status) {
            PushNotifications* me = self.get();
            // Any status but Available ends the chain here, with no subscription made.
            if (!me || status != sc::DependencyStatus::Available) return;
            auto& push = me->engine().module<sc::PushService>();
            push.subscribeTokenReceived(self, [self](const std::string& token) {
                if (PushNotifications* p = self.get()) p->OnTokenReceived(token);
            });
            push.subscribeMessageReceived(self, [self](const sc::PushMessage& message) {
                if (PushNotifications* p = self.get()) p->OnMessageReceived(message);
            });
        });
}

void PushNotifications::OnTokenReceived(const std::string&) {}

void PushNotifications::OnMessageReceived(const sc::PushMessage&) {}

}  // namespace sitecrew
