#pragma once
// A panel offering a rewarded video, at most until the first video taken through it pays out
// in a run (GameManager's SessionAd). When it starts it hides OfferWall and, when a primary
// rewarded video is loaded and SessionAd is clear, shows it again 0.5 s (game time) later;
// otherwise it logs "Rewarded Video Not Available !" (no ad manager counts as no video). A reward
// that arrives after the panel is gone still sets SessionAd and hides the banner.
#include "ads/placeholder_name.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sitecrew {

class Trov_OfferWall : public sc::Component {
public:
    bool EnabeOfferWall = false;  // not read by the offer itself
    sc::Handle<sc::SceneObject> OfferWall;
    PlaceholderName SequenceID = PlaceholderName::MainMenu;  // set in the scene; not read here

    // Bound to the offer's button.
    void ShowRewardedVideo();
    // The reward: sets SessionAd, hides the banner and the offer.
    void RewardedVideoCompleted();

protected:
    void start() override;

private:
    sc::Sequence ShowLater();
};

}  // namespace sitecrew
