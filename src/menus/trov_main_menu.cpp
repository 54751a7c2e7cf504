/*
 * Runs the main menu: on opening it restores time and sound, makes sure the load-once step has run
 * and then fills in the coin display. Button operations are short calls into the ads, save and
 * preference services, while anything timed runs as a sequence on the component. Paths that change
 * coins write the save at once, so the balance survives leaving the menu. The play path is
 * one-way, guarded by a flag that is set on the first press.
 */
#include "menus/trov_main_menu.h"

#include <memory>

#include "ads/log_events.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "core/helper.h"
#include "core/load_once.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "menus/menu_screen.h"
#include "menus/scene_loading.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"
#include "platform/sound/sound_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/player_vehicles.h"

namespace sitecrew {

// The load-once step comes before UpdateCurrency so that the coin texts are filled after the save
// has been set up. Time is resumed here too, which PlayBtn relies on: its delay counts game time
// and would not advance at time scale 0.
void Trov_MainMenu::start() {
    Trov_AdsManager::ShowBanner();
    engine().module<sc::PlayerVehicles>().setControllerType(sc::ControllerType::Touch);
    ResumeTimeAndSound(engine());
    applySound(engine().preferences().getInt(SoundKey, 1) != 0);
    if (!GameManager::Instance().Initialized) InitializeGame();
    InitializeUI();
    UpdateCurrency();
    ReportScreenEvent(LogEvents::main_menu_started, LogEvents::started);
}

void Trov_MainMenu::update() {
    if (BackKeyHeld(engine())) setActive(ExitDialogue, true);
}

void Trov_MainMenu::InitializeGame() {
    RunLoadOnce();
}

void Trov_MainMenu::InitializeUI() {
    setActive(HelpScreen, false);
    setActive(ExitDialogue, false);
}

void Trov_MainMenu::UpdateCurrency() {
    ShowCoins(coins);
}

void Trov_MainMenu::PlayBtn() {
    if (leaving_) return;
    // Nothing clears this flag again; a fresh menu starts with it false.
    leaving_ = true;
    Trov_AdsManager::HideBanner();
    startSequence(LoadLevelComplete());
    ReportScreenEvent(LogEvents::main_menu_completed, LogEvents::completed);
}

sc::Sequence Trov_MainMenu::LoadLevelComplete() {
    co_await sc::WaitSeconds{PlayDelay};
    ShowAds(static_cast<int>(SequenceID));
    LoadScene(engine(), NextScene);
}

void Trov_MainMenu::ShowRewardVideo() {
    if (!Trov_AdsManager::IsVideoAvailable()) showNotice(NoVideoNotice);
    // The reward may arrive after this menu has gone: it is paid all the same.
    Trov_AdsManager::ShowRewardedVideo([menu = handle<Trov_MainMenu>()] {
        // The handle is resolved when the reward arrives, not when the video starts. With the menu
        // still there, VideoCompleted also refreshes the coin texts and shows the notice;
        // otherwise the coins are just added and saved.
        if (Trov_MainMenu* m = menu.get()) {
            m->VideoCompleted();
        } else if (SaveData::Instance) {
            SaveData::Instance->addCoins(VideoReward);
            Trov_SaveLoad::SaveProgress();
        }
    });
}

void Trov_MainMenu::VideoCompleted() {
    if (!SaveData::Instance) {
        engine().log().error("Trov_MainMenu: no save data to pay the video reward into");
        return;
    }
    SaveData::Instance->addCoins(VideoReward);
    Trov_SaveLoad::SaveProgress();
    UpdateCurrency();
    showNotice(PaidNotice);
}

void Trov_MainMenu::showNotice(const char* text) {
    sc::SceneObject* notice = RewardNotice.get();
    if (!notice) return;
    if (sc::Text* t = RewardNoticeText.get()) t->setText(text);
    notice->setActive(true);
    // A new notice gets its full time on screen.
    if (noticeSequence_) stopSequence(noticeSequence_);
    // The id is kept so that the next notice can stop this countdown; otherwise a notice shown 1.5
    // s after another would vanish after 0.5 s.
    noticeSequence_ = startSequence(hideNotice());
}

sc::Sequence Trov_MainMenu::hideNotice() {
    co_await sc::WaitRealSeconds{NoticeSeconds};
    // Zero means no countdown is pending, so showNotice does not try to stop a sequence that has
    // already run out.
    noticeSequence_ = 0;
    setActive(RewardNotice, false);
}

void Trov_MainMenu::RemoveAds() {
    Helper::RemoveAds();
    Trov_SaveLoad::SaveProgress();
}

void Trov_MainMenu::unlockEverything() {
    Helper::UnlockEverything();
}

void Trov_MainMenu::ResetSaveData() {
    SaveData::Instance.reset();
    // The stored progress is deleted before LoadProgress runs, so the old progress is not there to
    // be read into the new object.
    Trov_SaveLoad::DeleteProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    Trov_SaveLoad::LoadProgress();
}

void Trov_MainMenu::SoundOn() {
    engine().preferences().setInt(SoundKey, 1);
    applySound(true);
}

void Trov_MainMenu::SoundOff() {
    engine().preferences().setInt(SoundKey, 0);
    applySound(false);
}

void Trov_MainMenu::applySound(bool on) {
    engine().module<sc::SoundSystem>().setVolume(on ? 1.0f : 0.0f);
    if (sc::Image* i = SoundOnButton.get()) i->setAlpha(on ? 1.0f : DimmedAlpha);
    if (sc::Image* i = SoundOffButton.get()) i->setAlpha(on ? DimmedAlpha : 1.0f);
}

void Trov_MainMenu::ShowRateUs() {
    sc::Application& app = engine().application();
    app.openURL(StorePageUrl + app.identifier());
}

void Trov_MainMenu::MoreFunBtn() {
    engine().application().openURL(DeveloperPageUrl);
}

void Trov_MainMenu::Exit() {
    engine().application().quit();
}

void Trov_MainMenu::ShowAds(int id) {
    Trov_AdsManager::ShowInterstitial(static_cast<PlaceholderName>(id), "Main Menu");
}

}  // namespace sitecrew
