#pragma once
// The simulated secondary ad network of one run (an engine module:
// engine.module<SecondaryAdNetwork>()): interstitials and rewarded videos by placement id.
//
//   initialise(game id, test mode, initialisation listener)
//   load(placement, load listener)   -> loaded | failed to load
//   show(placement, show listener)   -> show start [, click], show complete(state) | show failure
//
// A show needs an initialised network and a loaded placement (a show uses up the load);
// otherwise the listener hears a show failure (NOT_INITIALIZED, NOT_READY). A load before the
// initialisation has completed fails with INITIALIZE_FAILED.
//
// A placement's format comes from the "placements" map of the settings; a placement not listed
// is a rewarded video when its name contains "ewarded" (as in "Rewarded_Android"), else an
// interstitial. Behaviour per format: platform/online/ad_settings.h (section "ads.secondary").
//
// Listeners are held weakly: a notification for a listener that is gone is dropped (and traced
// as not delivered). Notifications arrive on the main thread through the scheduler, in real
// time. Every call and notification is written to the trace ("ad_call", "ad_event").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/online/ad_network.h"
#include "platform/online/ad_types.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class AdNetworkCore;

enum class SecondaryInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};
enum class SecondaryShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

// The error names the network reports ("INTERNAL_ERROR", "NO_FILL", "NOT_READY", ...).
const char* toString(SecondaryInitializationError error);
const char* toString(SecondaryLoadError error);
const char* toString(SecondaryShowError error);
const char* toString(SecondaryShowCompletionState state);  // "SKIPPED", "COMPLETED", "UNKNOWN"

class SecondaryInitializationListener {
public:
    virtual ~SecondaryInitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(SecondaryInitializationError error,
                                        const std::string& message) = 0;
};

class SecondaryLoadListener {
public:
    virtual ~SecondaryLoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                  const std::string& message) = 0;
};

class SecondaryShowListener {
public:
    virtual ~SecondaryShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, SecondaryShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId,
                                SecondaryShowCompletionState state) = 0;
};

class SecondaryAdNetwork : public AdNetwork {
public:
    explicit SecondaryAdNetwork(Engine& engine);
    ~SecondaryAdNetwork();
    SecondaryAdNetwork(const SecondaryAdNetwork&) = delete;
    SecondaryAdNetwork& operator=(const SecondaryAdNetwork&) = delete;

    // Listeners are usually components that also derive from the listener interfaces:
    // component.handle<SecondaryLoadListener>().
    void initialize(const std::string& gameId, bool testMode,
                    Handle<SecondaryInitializationListener> listener);
    void load(const std::string& placementId, Handle<SecondaryLoadListener> listener);
    void show(const std::string& placementId, Handle<SecondaryShowListener> listener);

    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    bool isLoaded(const std::string& placementId) const;
    bool isShowing() const { return showing_; }
    // Interstitial or RewardedVideo.
    AdFormat formatOf(const std::string& placementId) const;

    // Closes the ad on screen now, as the player's close button does (completion as skipped
    // unless the reward was already earned).
    void dismiss();

private:
    void finishShow(const std::string& placementId, Handle<SecondaryShowListener> listener,
                    SecondaryShowCompletionState state);

    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::map<std::string, AdFormat> placements_;
    std::map<std::string, bool> loaded_;
    bool showing_ = false;
    int showToken_ = 0;          // bumped when a show ends, so its later steps do nothing
    bool rewardEarned_ = false;  // during the current show
    std::string showingPlacement_;
    Handle<SecondaryShowListener> showingListener_;
};

}  // namespace sc
