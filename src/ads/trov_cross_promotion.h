#pragma once
// A banner or frame that cycles through other games of a publisher account and opens the shown
// game's store page when tapped.
//
// The account's list is the resource "CrossPromotion/Developers/<Developr>" (XML): the root
// element holds one element per game, each with "name", "bundleid" and "appid" children. A
// game's icon is the image resource "CrossPromotion/Icons/<Developr>/<bundleid>.png" (none when
// missing). Each account's list is read once per run and shared by every panel showing it. A
// missing or damaged list logs an error and the panel shows nothing; a game without a name or
// bundle id is left out with a warning.
//
// When it starts with EnabePromotion: the next game shows 1 s later and every RepeatRate s after
// that (game time), cycling back to the first after the last.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Image;
class Text;
}  // namespace sc

namespace sitecrew {

// The publisher accounts; the member names are the resource names.
enum class Developers {
    TrovGames = 0,
    SiteCrewStudio = 1,
    HeavyRigGames = 2,
    BuildersBay = 3,
    RoadWorksLab = 4,
};
const char* toString(Developers d);

enum class Promo { Banner = 0, Frame = 1 };

struct Games {
    std::string Name;
    std::string Icon;  // image resource, empty when the game has none
    std::string BundleID;
    std::string AppID;

    Games() = default;
    Games(std::string name_c, std::string icon_c, std::string bundleid_c, std::string appid_c)
        : Name(std::move(name_c)),
          Icon(std::move(icon_c)),
          BundleID(std::move(bundleid_c)),
          AppID(std::move(appid_c)) {}
};

class Trov_CrossPromotion : public sc::Component {
public:
    bool EnabePromotion = false;
    Developers Developr = Developers::TrovGames;
    Promo PromoType = Promo::Banner;
    float RepeatRate = 5;  // seconds of game time between two games
    sc::Handle<sc::SceneObject> PromotionPanel, BannerPanel, FramePanel;
    sc::Handle<sc::Image> Icon_banner, Icon_frame;
    sc::Handle<sc::Text> Name_banner;
    // The store's app-details page; the promoted game's bundle id is appended.
    std::string StorePageUrl = "https://play.google.com/store/apps/details?id=";

    // Run-time state.
    std::string DeveloperFile;  // the list's text as read (empty when it could not be)
    std::string promoLink, promoName;
    int index = 0;

    // The games read for each account in this run (class-wide, fresh each run).
    static inline std::map<Developers, std::vector<Games>> PromoGames;
    // Whether this panel's account has been read in this run.
    bool Initialized() const { return PromoGames.contains(Developr); }

    // Opens promoLink (nothing when no game has been shown yet).
    void OpenPromoGame();
    // Shows game `index` and moves on to the next.
    void RepeatPromo();

    static void ResetClassState();

protected:
    void start() override;

private:
    void GetGames();
};

}  // namespace sitecrew
