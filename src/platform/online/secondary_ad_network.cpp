/*
 * Acts out an ad network's answers on a timer: initialize, load and show trace the call at once
 * and schedule the outcome through core_->after. A completed initialisation lets loads fill, and a
 * filled load lets its placement be shown once. One show runs at a time; its start, click, reward
 * and end are separate delayed steps tied together by showToken_, and raising that number cancels
 * the steps still waiting. The timed end and dismiss both close the show through finishShow, which
 * frees the network for the next one. Network state changes even when the listener is gone.
 */
#include "platform/online/secondary_ad_network.h"

#include <nlohmann/json.hpp>

#include "platform/online/ad_network_core.h"
#include "platform/online/services_config.h"
#include "platform/scene/engine.h"

namespace sc {

const char* toString(SecondaryInitializationError error) {
    switch (error) {
        case SecondaryInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out an enumerator without a name.
    return "?";
}

const char* toString(SecondaryLoadError error) {
    switch (error) {
        case SecondaryLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case SecondaryLoadError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryLoadError::NoFill:
            return "NO_FILL";
        case SecondaryLoadError::Timeout:
            return "TIMEOUT";
    }
    return "?";
}

const char* toString(SecondaryShowError error) {
    switch (error) {
        case SecondaryShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case SecondaryShowError::NotReady:
            return "NOT_READY";
        case SecondaryShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case SecondaryShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryShowError::NoConnection:
            return "NO_CONNECTION";
        case SecondaryShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case SecondaryShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "?";
}

const char* toString(SecondaryShowCompletionState state) {
    switch (state) {
        case SecondaryShowCompletionState::Skipped:
            return "SKIPPED";
        case SecondaryShowCompletionState::Completed:
            return "COMPLETED";
        case SecondaryShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "?";
}

namespace {

constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::RewardedVideo};

// The match is exact and case-sensitive: "completed" gives Completed, while "Completed" or any
// other text gives Unknown.
SecondaryShowCompletionState completionByName(const std::string& name) {
    if (name == "completed") return SecondaryShowCompletionState::Completed;
    if (name == "skipped") return SecondaryShowCompletionState::Skipped;
    return SecondaryShowCompletionState::Unknown;
}

}  // namespace

SecondaryAdNetwork::SecondaryAdNetwork(Engine& engine) : AdNetwork(engine, "secondary", kFormats) {
    const ServiceSettings s = settings();
    const nlohmann::json* p = s.find("placements");
    if (!p) return;
    // Good entries are kept even when others are bad, and however many are bad a single warning is
    // logged after the loop. Without the map, formatOf goes by the placement's name.
    bool ok = p->is_object();
    if (ok)
        for (const auto& [id, kind] : p->items()) {
            const auto f =
                kind.is_string() ? adFormatFromString(kind.get<std::string>()) : std::nullopt;
            // An empty optional equals neither format, so a non-string or unknown kind falls to
            // the else branch and *f is read only when it holds a value.
            if (f == AdFormat::Interstitial || f == AdFormat::RewardedVideo)
                placements_[id] = *f;
            else
                ok = false;
        }
    if (!ok)
        s.warn("placements", "an object of placement ids to \"interstitial\" or \"rewardedVideo\"",
               "ignoring the others");
}

SecondaryAdNetwork::~SecondaryAdNetwork() = default;

AdFormat SecondaryAdNetwork::formatOf(const std::string& placementId) const {
    if (auto it = placements_.find(placementId); it != placements_.end()) return it->second;
    // Leaving out the first letter lets both "Rewarded_Android" and "rewardedVideo" match;
    // "REWARDED" does not and counts as an interstitial.
    return placementId.find("ewarded") != std::string::npos ? AdFormat::RewardedVideo
                                                            : AdFormat::Interstitial;
}

bool SecondaryAdNetwork::isLoaded(const std::string& placementId) const {
    // Looks up with find because operator[] would insert an entry and cannot be used in a const
    // method. A placement that was never loaded reads as not loaded.
    auto it = loaded_.find(placementId);
    return it != loaded_.end() && it->second;
}

void SecondaryAdNetwork::initialize(const std::string& gameId, bool testMode,
                                    Handle<SecondaryInitializationListener> listener) {
    core_->networkCall("initialize", {{"gameId", gameId}, {"testMode", testMode}});
    gameId_ = gameId;
    testMode_ = testMode;
    // Every call is answered; once initialised the network stays so.
    core_->after(init_.delay, [this, listener] {
        // A success is never undone: a second call made after init_.succeeds has turned false
        // still answers complete.
        initialized_ = initialized_ || init_.succeeds;
        auto l = listener.weak().lock();
        core_->networkEvent(initialized_ ? "initializationComplete" : "initializationFailed",
                            l != nullptr);
        if (!l) return;
        if (initialized_)
            l->onInitializationComplete();
        else
            l->onInitializationFailed(SecondaryInitializationError::InternalError,
                                      "The network could not be initialised.");
    });
}

void SecondaryAdNetwork::load(const std::string& placementId,
                              Handle<SecondaryLoadListener> listener) {
    const AdFormat f = formatOf(placementId);
    core_->call(f, placementId, "load");
    // Readiness is fixed when the load is asked, not when it is answered. With an initialisation
    // delay of 1 s and a load asked at 0.9 s, the load fails with INITIALIZE_FAILED even if its
    // answer comes after 1 s. The && also keeps nextLoad from being called for a load that is
    // bound to fail.
    const bool ready = initialized_;
    const bool fills = ready && core_->nextLoad(f);
    core_->after(core_->settings(f).loadDelay, [this, f, placementId, listener, ready, fills] {
        // Set before the listener is looked at, so the placement becomes showable even if nobody
        // hears of it. A load that fails leaves an earlier fill in place.
        if (fills) loaded_[placementId] = true;
        auto l = listener.weak().lock();
        core_->event(f, placementId, fills ? "loaded" : "failedToLoad", l ? 1 : 0);
        if (!l) return;
        if (fills)
            l->onAdLoaded(placementId);
        else if (!ready)
            l->onAdFailedToLoad(placementId, SecondaryLoadError::InitializeFailed,
                                "The network is not initialised.");
        else
            l->onAdFailedToLoad(placementId, SecondaryLoadError::NoFill, "No fill.");
    });
}

void SecondaryAdNetwork::show(const std::string& placementId,
                              Handle<SecondaryShowListener> listener) {
    const AdFormat f = formatOf(placementId);
    core_->call(f, placementId, "show");
    const AdFormatSettings& s = core_->settings(f);

    // The outer lambda may capture by reference because it runs before show returns; the scheduled
    // one outlives the call and so copies what it needs. A failure takes no token, so it does not
    // disturb an ad that is already showing.
    auto fail = [&](SecondaryShowError error, std::string message) {
        core_->after(s.showDelay, [this, f, placementId, listener, error, message] {
            auto l = listener.weak().lock();
            core_->event(f, placementId, "showFailure", l ? 1 : 0, {{"error", toString(error)}});
            if (l) l->onShowFailure(placementId, error, message);
        });
    };
    // The order decides which error is heard when several apply: a placement that is not loaded,
    // asked for during another show, answers ALREADY_SHOWING. All four checks return before any
    // state changes, so a video player failure does not use up the load.
    if (!initialized_) return fail(SecondaryShowError::NotInitialized, "Not initialised.");
    if (showing_) return fail(SecondaryShowError::AlreadyShowing, "An ad is already showing.");
    if (!isLoaded(placementId))
        return fail(SecondaryShowError::NotReady, "Placement " + placementId + " is not ready.");
    if (!s.presents) return fail(SecondaryShowError::VideoPlayerError, "The video player failed.");

    // The load is spent and the network is busy from this call on, not from showStart, so a second
    // show asked during showDelay is refused.
    loaded_[placementId] = false;
    showing_ = true;
    rewardEarned_ = false;
    showingPlacement_ = placementId;
    showingListener_ = listener;
    // Each delayed step below keeps this number and does nothing once showToken_ has moved on. For
    // example, a show holds 1, dismiss raises it to 2 and the waiting steps of 1 drop out;
    // finishShow then raises it to 3.
    const int token = ++showToken_;
    core_->after(s.showDelay, [this, f, placementId, listener, token] {
        if (token != showToken_) return;
        auto l = listener.weak().lock();
        core_->event(f, placementId, "showStart", l ? 1 : 0);
        if (l) l->onShowStart(placementId);
    });
    if (s.clickAt)
        core_->after(*s.clickAt, [this, f, placementId, listener, token] {
            if (token != showToken_) return;
            auto l = listener.weak().lock();
            core_->event(f, placementId, "showClick", l ? 1 : 0);
            if (l) l->onShowClick(placementId);
        });
    // The reward counts only if it falls due before the show ends. With rewardAt 5 and dismissAt
    // 3, the end at 3 s raises the token, so the reward step does nothing and the state is
    // Skipped.
    if (f == AdFormat::RewardedVideo && s.earnsReward)
        core_->after(s.rewardAt, [this, token] {
            if (token == showToken_) rewardEarned_ = true;
        });
    // Without a timed end the ad stays up, and further shows are refused, until dismiss is called.
    if (s.dismisses)
        core_->after(s.dismissAt, [this, f, placementId, listener, token] {
            if (token != showToken_) return;
            // Settings are read again here, so a completion changed during the show still counts.
            // A named completion overrides the reward; otherwise an interstitial that runs to its
            // end is Completed.
            const AdFormatSettings& now = core_->settings(f);
            SecondaryShowCompletionState state =
                !now.completion.empty() ? completionByName(now.completion)
                                        : (f == AdFormat::Interstitial || rewardEarned_
                                               ? SecondaryShowCompletionState::Completed
                                               : SecondaryShowCompletionState::Skipped);
            finishShow(placementId, listener, state);
        });
}

void SecondaryAdNetwork::dismiss() {
    core_->networkCall("dismiss");
    if (!showing_) return;
    // Stops the remaining steps at once, while showing_ stays true until the scheduled finish
    // runs. A second dismiss before then replaces the first, so the listener hears one completion.
    // An interstitial closed this way is Skipped, since it earns no reward, and a configured
    // completion is not consulted.
    const int token = ++showToken_;
    const std::string placement = showingPlacement_;
    const auto listener = showingListener_;
    const bool earned = rewardEarned_;
    core_->after(0, [this, token, placement, listener, earned] {
        if (token != showToken_) return;
        finishShow(placement, listener,
                   earned ? SecondaryShowCompletionState::Completed
                          : SecondaryShowCompletionState::Skipped);
    });
}

void SecondaryAdNetwork::finishShow(const std::string& placementId,
                                    Handle<SecondaryShowListener> listener,
                                    SecondaryShowCompletionState state) {
    // State is cleared before the listener is called, so onShowComplete may start another show
    // without being told that one is already showing. Raising the token also silences steps due
    // after the end, such as a late click.
    showing_ = false;
    ++showToken_;
    showingListener_.reset();
    auto l = listener.weak().lock();
    core_->event(formatOf(placementId), placementId, "showComplete", l ? 1 : 0,
                 {{"state", toString(state)}});
    if (l) l->onShowComplete(placementId, state);
}

}  // namespace sc
