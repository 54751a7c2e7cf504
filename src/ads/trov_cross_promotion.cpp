/*
 * Reads a publisher account's game list from an XML resource and rotates its games through a
 * banner or a frame. start() loads the list unless a panel has already done so in this run, picks
 * the objects to show and schedules RepeatPromo, which fills in one game per call and prepares the
 * link that OpenPromoGame opens. The lists are shared class-wide by account, while index and
 * promoLink belong to each panel, so two panels on one account rotate independently.
 */
#include "ads/trov_cross_promotion.h"

#include <pugixml.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

// The result becomes part of resource paths: HeavyRigGames leads to
// "CrossPromotion/Developers/HeavyRigGames". Changing a string means renaming the resources as
// well.
const char* toString(Developers d) {
    switch (d) {
        case Developers::TrovGames:
            return "TrovGames";
        case Developers::SiteCrewStudio:
            return "SiteCrewStudio";
        case Developers::HeavyRigGames:
            return "HeavyRigGames";
        case Developers::BuildersBay:
            return "BuildersBay";
        case Developers::RoadWorksLab:
            return "RoadWorksLab";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "TrovGames";
}

// Removing the keys makes Initialized() false for each account, so the next start() reads its list
// again.
void Trov_CrossPromotion::ResetClassState() {
    PromoGames.clear();
}

void Trov_CrossPromotion::start() {
    // Comes before the EnabePromotion test, so a switched-off panel still loads the list for
    // others on its account.
    if (!Initialized()) GetGames();
    if (!EnabePromotion) {
        if (sc::SceneObject* p = PromotionPanel.get()) p->setActive(false);
        return;
    }
    if (PromoGames[Developr].empty()) {
        // Nothing to promote (the list was missing, damaged or empty): show nothing.
        if (sc::SceneObject* p = PromotionPanel.get()) p->setActive(false);
        return;
    }
    // A rate of 0 or less would repeat every frame: show the first game and stay on it.
    if (RepeatRate > 0)
        invokeRepeating([this] { RepeatPromo(); }, 1, RepeatRate);
    else
        invoke([this] { RepeatPromo(); }, 1);
    // The panel appears at once, but the first game is filled in a second later; until then its
    // image and text keep what the scene gave them.
    if (sc::SceneObject* p = PromotionPanel.get()) p->setActive(true);
    const bool frame = PromoType == Promo::Frame;
    if (sc::SceneObject* p = FramePanel.get()) p->setActive(frame);
    if (sc::SceneObject* p = BannerPanel.get()) p->setActive(!frame);
}

// Taking the map entry creates it before any early return, so a failed read leaves an empty list
// that counts as read and the error is not logged again by the next panel.
void Trov_CrossPromotion::GetGames() {
    const std::string developer = toString(Developr);
    const std::string listPath = "CrossPromotion/Developers/" + developer;
    std::vector<Games>& games = PromoGames[Developr];  // read once per run, even when it fails
    sc::Application& app = engine().application();
    sc::Log& log = engine().log();

    auto text = app.loadTextResource(listPath);
    // Kept even when parsing fails below. A panel that finds its list already read never gets
    // here, and its DeveloperFile stays empty.
    DeveloperFile = text ? *text : std::string();
    if (!text) {
        log.error("Cross promotion: no game list " + listPath + "; nothing is promoted");
        return;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        log.error("Cross promotion: " + listPath + " is not valid XML (" + parsed.description() +
                  " at offset " + std::to_string(parsed.offset) + "); nothing is promoted");
        return;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        log.error("Cross promotion: " + listPath + " has no root element; nothing is promoted");
        return;
    }
    int position = 0;
    for (pugi::xml_node game = root.first_child(); game; game = game.next_sibling()) {
        if (game.type() != pugi::node_element) continue;
        // Counts elements from 1, including those left out, but not comments or text: after a
        // comment and one good game, a nameless game is reported as game 2.
        ++position;
        // A missing child reads as an empty string, so absent and empty values are treated alike.
        // An empty appid is accepted.
        const std::string name = game.child("name").text().as_string();
        const std::string bundle = game.child("bundleid").text().as_string();
        const std::string appid = game.child("appid").text().as_string();
        if (name.empty() || bundle.empty()) {
            log.warning("Cross promotion: " + listPath + ": game " + std::to_string(position) +
                        " has no name or bundleid; left out");
            continue;
        }
        // The extension is spelled out: a bundle id's dots would read as one, and the resource
        // look-up would not add ".png" by itself. A missing icon leaves the game without one
        // (the application warns).
        const std::string iconPath = "CrossPromotion/Icons/" + developer + "/" + bundle + ".png";
        std::string icon = app.imageResourcePath(iconPath) ? iconPath : std::string();
        // File order is the rotation order, and a game listed twice is shown twice.
        games.emplace_back(name, std::move(icon), bundle, appid);
    }
}

void Trov_CrossPromotion::RepeatPromo() {
    const std::vector<Games>& games = PromoGames[Developr];
    if (games.empty()) return;
    // index is a public member, so it is brought back into range before use.
    if (index < 0 || index >= static_cast<int>(games.size())) index = 0;
    const Games& game = games[index];
    promoName = game.Name;
    if (PromoType == Promo::Frame) {
        // A game without an icon assigns an empty sprite, so the previous game's icon does not
        // stay beside the new name.
        if (sc::Image* i = Icon_frame.get()) i->sprite = game.Icon;
    } else {
        if (sc::Image* i = Icon_banner.get()) i->sprite = game.Icon;
        if (sc::Text* t = Name_banner.get()) t->setText(game.Name);
    }
    promoLink = StorePageUrl + game.BundleID;
    // Wraps after the last game: with three games, index 2 gives (2 + 1) % 3 = 0. The empty-list
    // return above keeps the divisor from being 0.
    index = (index + 1) % static_cast<int>(games.size());
}

void Trov_CrossPromotion::OpenPromoGame() {
    // Empty until the first RepeatPromo, so a tap during the first second does nothing.
    if (promoLink.empty()) return;
    engine().application().openURL(promoLink);
}

}  // namespace sitecrew
