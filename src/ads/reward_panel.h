#pragma once
// After a won level: counts "SHOWING AD IN: 5" down to 0, one step a second of real time (the
// scene is frozen), then hides the skip button and asks the ad facade for a rewarded
// interstitial. The ad's reward runs onReward, its dismissal without reward runs OnSkip (exactly
// one of them after a presentation); an ad that cannot be asked for at all (offline, no ad
// manager) counts as skipped. Skip() during the count stops it and runs OnSkip; once the ad is
// asked for, only its outcome counts.
#include <string>

#include "platform/data/event_list.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class Text;
}

namespace sitecrew {

class RewardPanel : public sc::Component {
public:
    static constexpr const char* CountDownPrefix = "SHOWING AD IN: ";
    static constexpr int CountFrom = 5;

    sc::Handle<sc::SceneObject> Panel;    // not used by the count-down itself
    sc::Handle<sc::SceneObject> SkipBtn;  // hidden when the ad is asked for
    sc::Handle<sc::Text> CountDownText;
    sc::EventList OnSkip;
    sc::EventList onReward;
    float waitOneSec = 1;  // seconds of real time per step

    // Starts the count-down (a running one starts over).
    void StartCountDown();
    // Stops a running count-down and runs OnSkip.
    void Skip();

    bool counting() const { return routine != 0; }
    // Whether the ad has been asked for and neither of its actions has run yet.
    bool adRequested() const { return adRequest_ != 0; }

private:
    sc::Sequence CountDown();
    void show(int n);

    sc::SequenceId routine = 0;
    int adRequest_ = 0;  // the ad request waiting for its outcome, 0 for none
    int lastRequest_ = 0;
};

}  // namespace sitecrew
