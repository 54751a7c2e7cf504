#pragma once
// The simulated primary ad network of one run (an engine module:
// engine.module<PrimaryAdNetwork>()) with six formats: small banner, adaptive banner,
// interstitial, rewarded video, rewarded interstitial and app-open ad.
//
//   initialise(completion)                          -> completion, after a delay
//   interstitial, rewarded video: create an object per unit id, subscribe, load, loaded flag,
//                                 show, destroy
//   rewarded interstitial, app-open: load(unit id, completion(ad or error)), subscribe, show
//   banners: create(unit id, size, position), subscribe, load, show, hide, destroy
//
// Loads work whether or not the network has been initialised (as the real one queues them).
// How each format behaves (fill, delays, reward, dismissal): platform/online/ad_settings.h,
// section "ads.primary". By default everything fills.
//
// Ad objects belong to whoever holds the shared pointer; a notification is dropped when the
// ad has been destroyed or released, when its subscriber component is gone, or when the network
// is gone. Notifications arrive on the main thread through the scheduler, in real time (they
// come also while the time scale is 0). Every call and notification is written to the trace
// ("ad_call", "ad_event" with network, format, unit and op).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/online/ad_network.h"
#include "platform/online/ad_signal.h"
#include "platform/online/ad_types.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class Component;
class AdNetworkCore;
struct AdFormatSettings;

// The identifiers the network publishes for test ads.
namespace primary_test_units {
inline constexpr const char* kBanner = "test/banner";
inline constexpr const char* kInterstitial = "test/interstitial";
inline constexpr const char* kRewardedVideo = "test/rewarded";
inline constexpr const char* kRewardedInterstitial = "test/rewarded-interstitial";
inline constexpr const char* kAppOpen = "test/app-open";
}  // namespace primary_test_units

// A full-screen ad: interstitial, rewarded video, rewarded interstitial or app-open ad.
//
// Presentation: show() of a loaded ad presents it after the format's showDelay (presented,
// impression and paid, in that order); a rewarded format earns its reward at rewardAt; the ad
// is dismissed at dismissAt, or at once by dismiss(). The reward is not earned once the ad has
// been dismissed. A show of an ad that is not loaded, is already showing or is set not to
// present ends in failedToShow. An ad presents once; it must be loaded again (or replaced).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unit_; }

    // Interstitial and rewarded video: the answer is loaded or failedToLoad.
    void load();
    bool isLoaded() const { return loaded_ && !destroyed_; }
    void show();
    // Rewarded interstitial: shows, and `onReward` (which belongs to `owner`) hears the reward.
    void show(Handle<Component> owner, std::function<void(const AdReward&)> onReward);
    bool isShowing() const { return showing_; }
    // Ends a presentation now, as the player's close button does.
    void dismiss();
    // No notification is sent after this; later calls do nothing.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    AdSignal<> loaded;
    AdSignal<const AdError&> failedToLoad;
    AdSignal<> presented;  // also called "opening"
    AdSignal<> impression;
    AdSignal<const AdValue&> paid;
    AdSignal<const AdReward&> rewardEarned;
    AdSignal<> dismissed;  // also called "closed"
    AdSignal<const AdError&> failedToShow;

private:
    friend class PrimaryAdNetwork;
    FullScreenAd(std::weak_ptr<AdNetworkCore> core, AdFormat format, std::string unit);
    // Runs `step` after `delay` (real time) unless the ad is destroyed or released by then.
    void later(float delay, std::function<void(FullScreenAd&)> step);
    // Traces a notification and delivers it now.
    template <class... A, class... V>
    void emit(const char* op, const AdSignal<A...>& signal, const V&... args);
    void showNow();
    void finishShow(int token);
    const AdFormatSettings* settings() const;

    std::weak_ptr<AdNetworkCore> core_;
    AdFormat format_;
    std::string unit_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    int showToken_ = 0;
};

// A small or adaptive banner. It is on screen while loaded, shown and not destroyed; it is
// shown from creation until hidden.
class BannerAd : public std::enable_shared_from_this<BannerAd> {
public:
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    void load();
    void show();
    void hide();
    void destroy();
    bool isLoaded() const { return loaded_ && !destroyed_; }
    bool isShown() const { return shown_ && !destroyed_; }
    bool isOnScreen() const { return isLoaded() && isShown(); }
    bool isDestroyed() const { return destroyed_; }
    int loadsAsked() const { return loads_; }

    AdSignal<> loaded;
    AdSignal<const AdError&> failedToLoad;
    AdSignal<> opening;  // the player tapped it and left the game
    AdSignal<> closed;   // the player is back
    AdSignal<const AdValue&> paid;

private:
    friend class PrimaryAdNetwork;
    BannerAd(std::weak_ptr<AdNetworkCore> core, AdFormat format, std::string unit, AdSize size,
             AdPosition position);
    void later(float delay, std::function<void(BannerAd&)> step);
    template <class... A, class... V>
    void emit(const char* op, const AdSignal<A...>& signal, const V&... args);

    std::weak_ptr<AdNetworkCore> core_;
    AdFormat format_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    int loads_ = 0;
};

class PrimaryAdNetwork : public AdNetwork {
public:
    explicit PrimaryAdNetwork(Engine& engine);
    ~PrimaryAdNetwork();
    PrimaryAdNetwork(const PrimaryAdNetwork&) = delete;
    PrimaryAdNetwork& operator=(const PrimaryAdNetwork&) = delete;

    // `onComplete` (which belongs to `listener`) hears the completion after the configured
    // delay; a network set not to succeed never answers.
    void initialize(Handle<Component> listener, std::function<void()> onComplete);
    bool isInitialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<FullScreenAd> createRewardedVideo(const std::string& unitId);

    // The ad on success, the error otherwise; `done` belongs to `listener`.
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
    void loadRewardedInterstitial(const std::string& unitId, Handle<Component> listener,
                                  LoadDone done);
    void loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                     Handle<Component> listener, LoadDone done);

    // `kind` is SmallBanner or AdaptiveBanner.
    std::shared_ptr<BannerAd> createBanner(AdFormat kind, const std::string& unitId, AdSize size,
                                           AdPosition position);

    // The full-screen ad presented now, if any (the desktop overlay's close button dismisses
    // it).
    std::shared_ptr<FullScreenAd> showing() const;
    // The banners made so far that still exist.
    std::vector<std::shared_ptr<BannerAd>> banners() const;

    // Changes a format's load outcomes from now on (tests; the services file sets them at
    // start).
    void setLoadScript(AdFormat format, std::vector<bool> outcomes);

private:
    void loadWithCallback(AdFormat format, const std::string& unitId, Handle<Component> listener,
                          LoadDone done, const nlohmann::json& extra);
    std::shared_ptr<FullScreenAd> make(AdFormat format, const std::string& unitId);

    bool initialized_ = false;
    int initializeCalls_ = 0;
    std::vector<std::weak_ptr<FullScreenAd>> fullScreen_;
    std::vector<std::weak_ptr<BannerAd>> banners_;
};

}  // namespace sc
