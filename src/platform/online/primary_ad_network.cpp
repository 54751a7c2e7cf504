/*
 * Simulates the ads of one network by queueing, for each request, the notifications that answer
 * it. The network remembers its ads weakly; an ad belongs to its caller, or to the pending answer
 * during a load with a callback. load() draws the next scripted outcome and queues the answer; a
 * full-screen show() uses up the loaded ad and queues presentation, reward and dismissal.
 * showToken_ ties those steps to their show, so once it ends the remaining ones have no effect.
 * The delays all run through the shared core.
 */
#include "platform/online/primary_ad_network.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/online/ad_network_core.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace sc {

namespace {

constexpr AdFormat kFormats[] = {AdFormat::SmallBanner,          AdFormat::AdaptiveBanner,
                                 AdFormat::Interstitial,         AdFormat::RewardedVideo,
                                 AdFormat::RewardedInterstitial, AdFormat::AppOpen};

AdError noFill() {
    return {3, "No fill."};
}

// What one impression earns in the simulation.
AdValue impressionValue() {
    return {1000, "USD"};
}

// Runs `step` on `ad` after `delay` of real time, unless the network or the ad is gone or the ad
// was destroyed meanwhile. The step holds the ad while its subscribers run.
template <class Ad>
void runLater(const std::weak_ptr<AdNetworkCore>& network, Ad& ad, float delay,
              std::function<void(Ad&)> step) {
    auto core = network.lock();
    if (!core) return;
    // Queued weakly, so waiting does not keep alive an ad its caller has let go. The reference is
    // empty unless a shared_ptr owns the ad.
    std::weak_ptr<Ad> self = ad.weak_from_this();
    core->after(delay, [self, step = std::move(step)] {
        auto held = self.lock();
        if (!held || held->isDestroyed()) return;
        step(*held);
    });
}

// Records the notification `op` of an ad, then delivers it.
template <class... A, class... V>
void emitFrom(const std::weak_ptr<AdNetworkCore>& network, AdFormat format, const std::string& unit,
              const char* op, const AdSignal<A...>& signal, const V&... args) {
    // Recorded before delivery, because a subscriber may clear the signal or make calls of its
    // own, which belong later in the record.
    if (auto core = network.lock()) core->event(format, unit, op, signal.listeners());
    signal.deliver(args...);
}

}  // namespace

// --- FullScreenAd -------------------------------------------------------------------------

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetworkCore> core, AdFormat format, std::string unit)
    : core_(std::move(core)), format_(format), unit_(std::move(unit)) {}

// The pointer leads into the core and outlives the lock taken here, so use it at once and do not
// store it.
const AdFormatSettings* FullScreenAd::settings() const {
    auto core = core_.lock();
    return core ? &core->settings(format_) : nullptr;
}

void FullScreenAd::later(float delay, std::function<void(FullScreenAd&)> step) {
    runLater(core_, *this, delay, std::move(step));
}

template <class... A, class... V>
void FullScreenAd::emit(const char* op, const AdSignal<A...>& signal, const V&... args) {
    emitFrom(core_, format_, unit_, op, signal, args...);
}

void FullScreenAd::load() {
    auto core = core_.lock();
    if (!core) return;
    core->call(format_, unit_, "load");
    if (destroyed_) return;
    // Drawn when the load is asked for, so the script follows the order of calls whatever the
    // delays. A destroyed ad has returned above and uses up no entry.
    const bool fills = core->nextLoad(format_);
    loading_ = true;
    later(core->settings(format_).loadDelay, [fills](FullScreenAd& ad) {
        // Cleared before the notification, so a subscriber that loads again at once leaves
        // loading_ true.
        ad.loading_ = false;
        if (fills) {
            ad.loaded_ = true;
            ad.emit("loaded", ad.loaded);
        } else {
            // loaded_ is not touched: an earlier successful load can still be shown.
            ad.emit("failedToLoad", ad.failedToLoad, noFill());
        }
    });
}

void FullScreenAd::show() {
    if (auto core = core_.lock()) core->call(format_, unit_, "show");
    showNow();
}

void FullScreenAd::show(Handle<Component> owner, std::function<void(const AdReward&)> onReward) {
    if (auto core = core_.lock()) core->call(format_, unit_, "show");
    if (destroyed_) return;
    if (onReward) rewardEarned.subscribe(std::move(owner), std::move(onReward));
    showNow();
}

// Queues a whole show from the configured times. With the defaults a rewarded ad is presented at
// 0.1 s, earns its reward at 1.0 and closes at 1.5, all counted from this call. With dismissAt at
// 0.8 the token has changed before 1.0, and no reward comes.
void FullScreenAd::showNow() {
    const AdFormatSettings* s = settings();
    if (destroyed_ || !s) return;
    if (!loaded_ || showing_ || !s->presents) {
        // The first reason that applies wins. A running show has cleared loaded_, so a second
        // show() gets "not ready" unless another load has succeeded meanwhile, and then "already
        // showing". A refused show does not use up the loaded ad.
        const AdError error = !loaded_   ? AdError{1, "The ad is not ready to be shown."}
                              : showing_ ? AdError{2, "An ad is already showing."}
                                         : AdError{0, "The ad failed to present."};
        later(s->showDelay,
              [error](FullScreenAd& ad) { ad.emit("failedToShow", ad.failedToShow, error); });
        return;
    }
    // One load is good for one show. showing_ is set now and not at the presentation, so the ad
    // counts as showing during showDelay.
    loaded_ = false;
    showing_ = true;
    const int token = ++showToken_;
    later(s->showDelay, [token](FullScreenAd& ad) {
        if (ad.showToken_ != token) return;
        ad.emit("presented", ad.presented);
        // A subscriber to the previous notification may dismiss or destroy the ad, which must stop
        // the rest.
        if (ad.showToken_ != token || ad.destroyed_) return;
        ad.emit("impression", ad.impression);
        if (ad.showToken_ != token || ad.destroyed_) return;
        ad.emit("paid", ad.paid, impressionValue());
    });
    if (isRewarded(format_) && s->earnsReward)
        later(s->rewardAt, [token](FullScreenAd& ad) {
            if (ad.showToken_ == token) ad.emit("rewardEarned", ad.rewardEarned, AdReward{});
        });
    if (s->dismisses) later(s->dismissAt, [token](FullScreenAd& ad) { ad.finishShow(token); });
}

void FullScreenAd::finishShow(int token) {
    if (showToken_ != token || !showing_) return;
    // Settled before subscribers run, so one that loads again on "dismissed" finds the show over.
    // The new token cancels a reward still pending.
    showing_ = false;
    ++showToken_;
    emit("dismissed", dismissed);
}

void FullScreenAd::dismiss() {
    if (auto core = core_.lock()) core->call(format_, unit_, "dismiss");
    if (destroyed_ || !showing_) return;
    // A new token: the pending reward and the configured dismissal no longer apply.
    const int token = ++showToken_;
    // If the show took token 1, it is now 2: the queued finishShow(1) is ignored and finishShow(2)
    // sends "dismissed". Another dismiss() before that moves on to 3, so still only one is sent.
    later(0, [token](FullScreenAd& ad) { ad.finishShow(token); });
}

void FullScreenAd::destroy() {
    if (auto core = core_.lock()) core->call(format_, unit_, "destroy");
    destroyed_ = true;
    loaded_ = false;
    showing_ = false;
    // Queued steps are already dropped by runLater; the new token also stops a presentation that
    // is in the middle of its notifications.
    ++showToken_;
}

// --- BannerAd -----------------------------------------------------------------------------

BannerAd::BannerAd(std::weak_ptr<AdNetworkCore> core, AdFormat format, std::string unit,
                   AdSize size, AdPosition position)
    : core_(std::move(core)),
      format_(format),
      unit_(std::move(unit)),
      size_(size),
      position_(position) {}

void BannerAd::later(float delay, std::function<void(BannerAd&)> step) {
    runLater(core_, *this, delay, std::move(step));
}

template <class... A, class... V>
void BannerAd::emit(const char* op, const AdSignal<A...>& signal, const V&... args) {
    emitFrom(core_, format_, unit_, op, signal, args...);
}

void BannerAd::load() {
    auto core = core_.lock();
    if (!core) return;
    core->call(format_, unit_, "load");
    if (destroyed_) return;
    ++loads_;
    const bool fills = core->nextLoad(format_);
    const AdFormatSettings& s = core->settings(format_);
    // Copied at the load, so settings changed while the answer is pending do not affect this
    // banner's click.
    const std::optional<float> clickAt = s.clickAt;
    const float returnAfter = s.returnAfter;
    later(s.loadDelay, [fills, clickAt, returnAfter](BannerAd& ad) {
        if (!fills) {
            ad.emit("failedToLoad", ad.failedToLoad, noFill());
            return;
        }
        ad.loaded_ = true;
        ad.emit("loaded", ad.loaded);
        if (ad.destroyed_) return;
        ad.emit("paid", ad.paid, impressionValue());
        if (!clickAt) return;
        // With loadDelay 0.5, clickAt 2 and returnAfter 1, the banner loads at 0.5, opens at 2.5
        // and closes at 3.5. Each step goes through runLater, so destroying the banner ends the
        // chain.
        ad.later(*clickAt, [returnAfter](BannerAd& b) {
            b.emit("opening", b.opening);
            b.later(returnAfter, [](BannerAd& c) { c.emit("closed", c.closed); });
        });
    });
}

void BannerAd::show() {
    if (auto core = core_.lock()) core->call(format_, unit_, "show");
    // Visibility is separate from loading: show() needs no loaded banner, and load() does not
    // change shown_.
    if (!destroyed_) shown_ = true;
}

void BannerAd::hide() {
    if (auto core = core_.lock()) core->call(format_, unit_, "hide");
    if (!destroyed_) shown_ = false;
}

void BannerAd::destroy() {
    if (auto core = core_.lock()) core->call(format_, unit_, "destroy");
    destroyed_ = true;
    loaded_ = false;
    shown_ = false;
}

// --- PrimaryAdNetwork ---------------------------------------------------------------------

PrimaryAdNetwork::PrimaryAdNetwork(Engine& engine) : AdNetwork(engine, "primary", kFormats) {}

PrimaryAdNetwork::~PrimaryAdNetwork() = default;

void PrimaryAdNetwork::initialize(Handle<Component> listener, std::function<void()> onComplete) {
    ++initializeCalls_;
    core_->networkCall("initialize");
    if (!init_.succeeds) return;  // the network never answers
    // The step can use this because the core holds it and ends it when the network lets go of the
    // core.
    core_->after(init_.delay, [this, listener, onComplete = std::move(onComplete)] {
        // Set even if the listener is gone; only the callback depends on it.
        initialized_ = true;
        const bool delivered = listener.alive() && onComplete;
        core_->networkEvent("initializationComplete", delivered);
        if (delivered) onComplete();
    });
}

std::shared_ptr<FullScreenAd> PrimaryAdNetwork::make(AdFormat format, const std::string& unitId) {
    // Drops entries whose ads are gone, so the list does not grow with every ad made.
    std::erase_if(fullScreen_, [](const auto& w) { return w.expired(); });
    auto ad = std::shared_ptr<FullScreenAd>(new FullScreenAd(core_, format, unitId));
    fullScreen_.push_back(ad);
    return ad;
}

std::shared_ptr<FullScreenAd> PrimaryAdNetwork::createInterstitial(const std::string& unitId) {
    core_->call(AdFormat::Interstitial, unitId, "create");
    return make(AdFormat::Interstitial, unitId);
}

std::shared_ptr<FullScreenAd> PrimaryAdNetwork::createRewardedVideo(const std::string& unitId) {
    core_->call(AdFormat::RewardedVideo, unitId, "create");
    return make(AdFormat::RewardedVideo, unitId);
}

// Loads an ad that the caller first sees in the callback. The outcome goes to done and not to the
// ad's own loaded and failedToLoad signals: done gets either the ad without an error, or null with
// one.
void PrimaryAdNetwork::loadWithCallback(AdFormat format, const std::string& unitId,
                                        Handle<Component> listener, LoadDone done,
                                        const nlohmann::json& extra) {
    core_->call(format, unitId, "load", extra);
    const bool fills = core_->nextLoad(format);
    // The pending answer holds the ad: nobody else has it before the callback.
    std::shared_ptr<FullScreenAd> ad = make(format, unitId);
    // A plain pointer, since the core holds the queued step: a shared one would make the core keep
    // itself alive while the answer is pending.
    AdNetworkCore* core = core_.get();
    core_->after(core_->settings(format).loadDelay,
                 [core, ad, fills, listener, done = std::move(done)] {
                     const bool delivered = listener.alive() && done;
                     core->event(ad->format(), ad->unitId(), fills ? "loaded" : "failedToLoad",
                                 delivered ? 1 : 0);
                     // Marked before done runs, so the callback can show the ad straight away.
                     if (fills) ad->loaded_ = true;
                     if (!delivered) return;
                     if (fills)
                         done(ad, std::nullopt);
                     else
                         done(nullptr, noFill());
                 });
}

void PrimaryAdNetwork::loadRewardedInterstitial(const std::string& unitId,
                                                Handle<Component> listener, LoadDone done) {
    loadWithCallback(AdFormat::RewardedInterstitial, unitId, std::move(listener), std::move(done),
                     nullptr);
}

void PrimaryAdNetwork::loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                                   Handle<Component> listener, LoadDone done) {
    loadWithCallback(AdFormat::AppOpen, unitId, std::move(listener), std::move(done),
                     {{"orientation", toString(orientation)}});
}

std::shared_ptr<BannerAd> PrimaryAdNetwork::createBanner(AdFormat kind, const std::string& unitId,
                                                         AdSize size, AdPosition position) {
    // Done before recording, so that record, settings and banner agree on the kind. Asked for
    // Interstitial, this makes a SmallBanner.
    if (kind != AdFormat::AdaptiveBanner) kind = AdFormat::SmallBanner;
    core_->call(kind, unitId, "create",
                {{"width", size.width}, {"height", size.height}, {"position", toString(position)}});
    // The expired test comes first, so that lock() yields a banner to ask. Destroyed banners go
    // even if a caller still holds them.
    std::erase_if(banners_, [](const auto& w) { return w.expired() || w.lock()->isDestroyed(); });
    auto banner = std::shared_ptr<BannerAd>(new BannerAd(core_, kind, unitId, size, position));
    banners_.push_back(banner);
    return banner;
}

// Gives the first showing ad in order of creation, counting an ad from its show() on, before it is
// presented.
std::shared_ptr<FullScreenAd> PrimaryAdNetwork::showing() const {
    for (const auto& w : fullScreen_)
        if (auto ad = w.lock(); ad && ad->isShowing()) return ad;
    return nullptr;
}

std::vector<std::shared_ptr<BannerAd>> PrimaryAdNetwork::banners() const {
    std::vector<std::shared_ptr<BannerAd>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->isDestroyed()) out.push_back(b);
    return out;
}

// Loads already asked for keep the outcome they drew; the new list starts with the next load.
void PrimaryAdNetwork::setLoadScript(AdFormat format, std::vector<bool> outcomes) {
    core_->setLoadScript(format, std::move(outcomes));
}

}  // namespace sc
