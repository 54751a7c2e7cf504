#pragma once
// How a simulated ad network behaves, per format, read from the services file's "ads" section:
//
//   "ads": {
//     "primary":   {"initialize": {"succeeds": true, "delay": 0.3},
//                   "interstitial": {...}, "smallBanner": {...}, "adaptiveBanner": {...},
//                   "rewardedVideo": {...}, "rewardedInterstitial": {...}, "appOpen": {...}},
//     "secondary": {"initialize": {...}, "interstitial": {...}, "rewardedVideo": {...},
//                   "placements": {"Rewarded_Android": "rewardedVideo"}}
//   }
//
// A format's settings (all optional):
//   "load"        "succeed" | "fail" | a list of them, e.g. ["fail", "fail", "succeed"]: the
//                 outcome of each load of that format in the run, the last entry repeating
//   "loadDelay"   seconds from a load to its answer (default 0.5)
//   "showDelay"   seconds from a show to its presentation or show failure (default 0.1)
//   "presents"    whether a show of a loaded ad presents (default true; false: show failure)
//   "earnsReward" rewarded formats: whether the player earns the reward (default true)
//   "rewardAt"    seconds after the show at which the reward is earned (default 1.0)
//   "dismisses"   whether the player closes the ad by himself (default true)
//   "dismissAt"   seconds after the show at which it is closed (default 1.5)
//   "clickAt"     banners: seconds after loading at which the player taps it (default never);
//                 secondary: seconds after the show (default never)
//   "returnAfter" banners: seconds from the tap until the player is back (default 1.0)
//   "completion"  secondary only: "completed" | "skipped" | "unknown", the state a finished
//                 show reports (default: completed when a reward is earned or the format is
//                 an interstitial, else skipped)
// "initialize": "succeeds" (default true; false: the answer is a failure, or for the primary
// network no answer at all) and "delay" (seconds, default 0.3).
// Wrong kinds and negative times are reported with a warning and the default is used.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sc {

class ServiceSettings;

struct AdFormatSettings {
    std::vector<bool> loads{true};
    float loadDelay = 0.5f;
    float showDelay = 0.1f;
    bool presents = true;
    bool earnsReward = true;
    float rewardAt = 1.0f;
    bool dismisses = true;
    float dismissAt = 1.5f;
    std::optional<float> clickAt;
    float returnAfter = 1.0f;
    std::string completion;  // empty: by the rule above
};

struct AdInitSettings {
    bool succeeds = true;
    float delay = 0.3f;
};

// The settings of one format ("ads.primary.interstitial") over `defaults`, and of a network's
// initialisation ("ads.primary.initialize").
AdFormatSettings readAdFormatSettings(const ServiceSettings& section,
                                      AdFormatSettings defaults = {});
AdInitSettings readAdInitSettings(const ServiceSettings& section);

// The outcomes of successive loads of one format: the script's entries in order, the last one
// repeating.
class AdLoadScript {
public:
    explicit AdLoadScript(std::vector<bool> outcomes = {true});
    bool next();
    std::size_t asked() const { return asked_; }

private:
    std::vector<bool> outcomes_;
    std::size_t asked_ = 0;
};

}  // namespace sc
