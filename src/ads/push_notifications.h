#pragma once
// Push-messaging start-up: 2.7 s (game time) after it starts, on the first run of the app only,
// connects to the push service and subscribes to its token and message notifications. The
// stored preference "PushNotifications" is set to 1 before the service's check, so the
// subscription is attempted once per installation, even when that check fails.
#include <string>

#include "platform/scene/component.h"

namespace sc {
struct PushMessage;
}

namespace sitecrew {

class PushNotifications : public sc::Component {
public:
    static constexpr const char* PreferenceKey = "PushNotifications";
    static constexpr float InitializeDelay = 2.7f;  // seconds of game time after start

    void Initilize();
    // Both handlers have no effect: what a notification shows is the service's business.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const sc::PushMessage& message);

protected:
    void start() override;
};

}  // namespace sitecrew
