/*
 * Registers four menu screens with the type registry, so that scene data can reach their members
 * by name. Each screen has one chain of calls: field ties a name to a data member, op ties a name
 * to a method, and state, used by two of the screens, supplies a function that builds JSON from a
 * live screen. The names are plain strings beside the member pointers, so the compiler catches a
 * renamed member but not a name that no longer agrees with the scene data.
 */
#include "menus/menu_types.h"

#include <nlohmann/json.hpp>

#include "core/game_run.h"
#include "menus/trov_consent_script.h"
#include "menus/trov_level_selection.h"
#include "menus/trov_main_menu.h"
#include "menus/trov_splash_screen.h"
#include "platform/data/type_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

// Nothing registered here refers to a local of this function: the member pointers are constants
// and the lambdas capture nothing, so they stay valid after it returns.
void registerMenuTypes() {
    // The screens save through the current run.
    GameRun::install();
    // Bound by reference so that the entries go into the shared registry; plain auto would ask for
    // a copy.
    auto& r = sc::TypeRegistry::instance();

    using C = Trov_ConsentScript;
    // Members are named from outside the class, so each must be public, and overloading a
    // registered method would make its pointer ambiguous here.
    r.component<C>()
        .field("PrivacyPolicyLink", &C::PrivacyPolicyLink)
        .field("TermConditionsLink", &C::TermConditionsLink)
        .field("SplashScreen", &C::SplashScreen)
        .field("dialog", &C::dialog)
        .op("Yes", &C::Yes)
        .op("No", &C::No)
        .op("openPrivacyPolicy", &C::openPrivacyPolicy)
        .op("openTermPolicy", &C::openTermPolicy);

    // Only two settings are registered for this screen, with no op and no state.
    r.component<Trov_SplashScreen>()
        .field("NextScene", &Trov_SplashScreen::NextScene)
        .field("WaitTime", &Trov_SplashScreen::WaitTime);

    using M = Trov_MainMenu;
    r.component<M>()
        .field("NextScene", &M::NextScene)
        .field("HelpScreen", &M::HelpScreen)
        .field("ExitDialogue", &M::ExitDialogue)
        .field("coins", &M::coins)
        .field("SequenceID", &M::SequenceID)
        .field("SoundOnButton", &M::SoundOnButton)
        .field("SoundOffButton", &M::SoundOffButton)
        .field("RewardNotice", &M::RewardNotice)
        .field("RewardNoticeText", &M::RewardNoticeText)
        .op("PlayBtn", &M::PlayBtn)
        .op("ShowRewardVideo", &M::ShowRewardVideo)
        .op("RemoveAds", &M::RemoveAds)
        .op("unlockEverything", &M::unlockEverything)
        .op("ResetSaveData", &M::ResetSaveData)
        .op("SoundOn", &M::SoundOn)
        .op("SoundOff", &M::SoundOff)
        .op("ShowRateUs", &M::ShowRateUs)
        .op("MoreFunBtn", &M::MoreFunBtn)
        .op("Exit", &M::Exit)
        .op("ShowAds", &M::ShowAds)
        .op("UpdateCurrency", &M::UpdateCurrency)
        .state([](const M& m) {
            // The inner braces form a key and value pair and the outer ones the object, giving for
            // example {"leaving": false}.
            return nlohmann::json{{"leaving", m.leaving()}};
        });

    using L = Trov_LevelSelection;
    // The names do not follow one pattern across the modes: RailwayPanel and SnowPanel lack the
    // "Levels" of the other four, and RailwayPlayableLevel and SnowPlayableLevel are singular.
    // Keep each string as it is when adding a mode or tidying up.
    r.component<L>()
        .field("BackScene", &L::BackScene)
        .field("PreviousScene", &L::PreviousScene)
        .field("NextScene", &L::NextScene)
        .field("OpenTxtColor", &L::OpenTxtColor)
        .field("UnlockedTxtColor", &L::UnlockedTxtColor)
        .field("LockedTxtColor", &L::LockedTxtColor)
        .field("NoCoins", &L::NoCoins)
        .field("ModeButtons", &L::ModeButtons)
        .field("ModePrices", &L::ModePrices)
        .field("Indicator", &L::Indicator)
        .field("ModePanel", &L::ModePanel)
        .field("LevelPanel", &L::LevelPanel)
        .field("RoadLevelsPanel", &L::RoadLevelsPanel)
        .field("TunnelLevelsPanel", &L::TunnelLevelsPanel)
        .field("HouseLevelsPanel", &L::HouseLevelsPanel)
        .field("BridgeLevelsPanel", &L::BridgeLevelsPanel)
        .field("RailwayPanel", &L::RailwayPanel)
        .field("SnowPanel", &L::SnowPanel)
        .field("levelAndMode", &L::levelAndMode)
        .field("UnlockLevelPanel", &L::UnlockLevelPanel)
        .field("UnlockLevelBtn", &L::UnlockLevelBtn)
        .field("currentLevelCard", &L::currentLevelCard)
        .field("completedLevelCard", &L::completedLevelCard)
        .field("lockedLevelCard", &L::lockedLevelCard)
        .field("Coins", &L::Coins)
        .field("Coins2", &L::Coins2)
        .field("Locked", &L::Locked)
        .field("RoadPlayableLevels", &L::RoadPlayableLevels)
        .field("TunnelPlayableLevels", &L::TunnelPlayableLevels)
        .field("HousePlayableLevels", &L::HousePlayableLevels)
        .field("BridgePlayableLevels", &L::BridgePlayableLevels)
        .field("RailwayPlayableLevel", &L::RailwayPlayableLevel)
        .field("SnowPlayableLevel", &L::SnowPlayableLevel)
        .field("LoadingScreen", &L::LoadingScreen)
        .field("FillBar", &L::FillBar)
        .field("ButtonClick", &L::ButtonClick)
        .field("LoadingSequence", &L::LoadingSequence)
        .field("LoadingSequenceID", &L::LoadingSequenceID)
        .field("LevelButtonsList", &L::LevelButtonsList)
        .op("SelectMode", &L::SelectMode)
        .op("PlayLevel", &L::PlayLevel)
        .op("BuyWithCoins", &L::BuyWithCoins)
        .op("UnlockAllLevels", &L::UnlockAllLevels)
        .op("UnlockEverything", &L::UnlockEverything)
        .op("RateUsBtn", &L::RateUsBtn)
        .op("BackBtn", &L::BackBtn)
        .op("OnClickBackBtn", &L::OnClickBackBtn)
        .state([](const L& l) {
            nlohmann::json j{{"levelButtons", l.LevelButtonsList.size()}};
            // async is tested before it is dereferenced, and without it the "loading" key is left
            // out rather than set to null, so a reader must check that the key exists. With 12
            // buttons and no load the result is {"levelButtons": 12}; with async set, "loading" is
            // added beside it, holding the scene name and progress.
            if (l.async)
                j["loading"] = {{"scene", l.async->sceneName()}, {"progress", l.async->progress()}};
            return j;
        });
}

}  // namespace sitecrew
