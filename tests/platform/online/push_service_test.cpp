/*
 * Drives the push service through a simulated run and checks when tokens, messages and dependency
 * answers arrive, and that listeners who have left hear nothing. start() builds the run from the
 * push settings, subscribe() hooks the fixture's two vectors to the service, and advancing the run
 * makes deliveries fall due. Since the service is made on first use, a test that cares about
 * message times has to touch it before time moves.
 */
#include "platform/online/push_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"

namespace sc {
namespace {

class Listener : public Component {};

class PushServiceTest : public ::testing::Test {
protected:
    void start(nlohmann::json settings) {
        testing::TestRun::Options o;
        o.services = {{"push", std::move(settings)}};
        run_.emplace(o);
        listener_ = run_->engine().createObject("Listener").addComponent<Listener>().handle();
    }
    PushService& push() { return run_->engine().module<PushService>(); }
    double now() { return run_->engine().time().realtimeSinceStartup(); }
    void subscribe() {
        push().subscribeTokenReceived(listener_,
                                      [this](const std::string& t) { tokens_.push_back(t); });
        push().subscribeMessageReceived(listener_, [this](const PushMessage& m) {
            // Appends the arrival time in whole tenths of a second, so a message heard at 2.0 s
            // reads "later@20" and small frame offsets are rounded away.
            messages_.push_back(m.text + "@" + std::to_string(std::lround(now() * 10)));
        });
    }

    std::optional<testing::TestRun> run_;
    Handle<Component> listener_;
    std::vector<std::string> tokens_, messages_;
};

TEST_F(PushServiceTest, DeliversTheTokenAndTheMessagesAtTheirTimesEvenWhileFrozen) {
    start({{"token", "tok-1"},
           {"messages",
            {{{"at", 0.5}, {"text", "early"}},
             {{"at", 2.0}, {"from", "ops"}, {"text", "later"}},
             {{"text", "no time: left out"}}}}});
    run_->engine().time().setTimeScale(0);
    push();  // the service exists from here; "early" falls due before anyone subscribes
    // By now "early", due at 0.5 s, is overdue with nobody subscribed. It is held and handed over
    // on subscribing, hence the stamp 10 and not 5.
    run_->seconds(1.0);
    EXPECT_TRUE(messages_.empty());
    subscribe();
    run_->seconds(0.1);
    EXPECT_EQ(messages_, (std::vector<std::string>{"early@10"})) << "kept for the first subscriber";
    EXPECT_TRUE(tokens_.empty()) << "the token takes 0.2 s";
    // The token's 0.2 s count from the subscription at 1.0 s: it is missing at 1.1 s and there at
    // 1.3 s.
    run_->seconds(0.2);
    EXPECT_EQ(tokens_, (std::vector<std::string>{"tok-1"}));
    run_->seconds(1.0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"early@10", "later@20"}));
    EXPECT_EQ(push().messagesDelivered(), 2);
    // The index in the warning is zero-based, so 2 is the third entry, the one without a time.
    EXPECT_TRUE(run_->log().contains(LogLevel::Warning, "push.messages/2"));
}

TEST_F(PushServiceTest, NothingReachesADestroyedOrUnsubscribedListener) {
    start({{"messages", {{{"at", 1.0}, {"text", "hello"}}}}});
    subscribe();
    const int extra = push().subscribeMessageReceived(
        listener_, [this](const PushMessage&) { messages_.push_back("extra"); });
    // Ends one subscription by its id while the listener is still alive; the two made by
    // subscribe() end with the object destroyed next. Both counts must therefore drop to zero.
    push().unsubscribe(extra);
    run_->engine().destroy(listener_->object());
    run_->seconds(2);
    EXPECT_TRUE(tokens_.empty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(push().tokenSubscribers(), 0);
    EXPECT_EQ(push().messageSubscribers(), 0);
}

TEST_F(PushServiceTest, DependencyCheckAnswersAsConfigured) {
    struct Case {
        nlohmann::json settings;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {nlohmann::json::object(), DependencyStatus::Available},
        {{{"available", false}}, DependencyStatus::UnavailableMissing},
        {{{"available", false}, {"status", "UnavailableUpdating"}},
         DependencyStatus::UnavailableUpdating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        start(c.settings);
        std::optional<DependencyStatus> heard;
        push().checkAndFixDependencies(listener_, [&](DependencyStatus s) { heard = s; });
        // The checks at 0.05 s and 0.15 s enclose the default delay, so an immediate answer fails
        // as surely as a late one.
        run_->seconds(0.05);
        EXPECT_FALSE(heard);
        run_->seconds(0.1);
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, c.expected);
    }
}

}  // namespace
}  // namespace sc
