/*
 * Drives the vehicle screen around one index, current, into Players. Start-up runs the load-once
 * step, merges the saved locks into the list and draws the first vehicle; paging and buying change
 * the state and then call GetPlayerInfo, which redraws the controls from it. Playing stores the
 * index in GameManager and starts a sequence that launches the asynchronous load, which update
 * then follows frame by frame.
 */
#include "menus/trov_player_selection.h"

#include "ads/log_events.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "core/load_once.h"
#include "core/player_data_handler.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "menus/menu_screen.h"
#include "menus/scene_loading.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

void setFill(const sc::Handle<sc::Image>& bar, float amount) {
    if (bar) bar->setFillAmount(amount);
}

}  // namespace

// The order matters: InitializeGame provides the save data that CheckSaveDataPlayers reads, and
// the locks must be merged before GetPlayerInfo decides between the play and buy buttons.
void Trov_PlayerSelection::start() {
    ReportScreenEvent(LogEvents::player_selection_started, LogEvents::started);
    InitializeGame();
    CheckSaveDataPlayers();
    GetPlayerInfo();
    Trov_AdsManager::ShowInterstitial(SequenceID, "Player Selection");
}

void Trov_PlayerSelection::InitializeGame() {
    ResumeTimeAndSound(engine());
    setFill(Selection_UI.FillBar, 0);
    setActive(Selection_UI.LoadingScreen, false);
    RunLoadOnce();
}

void Trov_PlayerSelection::CheckSaveDataPlayers() {
    if (!SaveData::Instance) return;  // the load-once step always makes one
    Players = PlayerDataHandler::CheckSaveDataPlayers(Players);
}

// An empty list gives false for any index. With 3 vehicles, 0 to 2 pass. Callers test this before
// they index Players.
bool Trov_PlayerSelection::shown() const {
    return current >= 0 && static_cast<std::size_t>(current) < Players.size();
}

// Safe to call repeatedly, since it rebuilds the display from Players and current and keeps
// nothing from the previous vehicle. Call it after changing either of them, or the screen goes on
// showing the old state.
void Trov_PlayerSelection::GetPlayerInfo() {
    if (!shown()) {
        engine().log().error("Trov_PlayerSelection: no vehicle " + std::to_string(current) +
                             " among " + std::to_string(Players.size()));
        return;
    }
    const PlayerAttributes& player = Players[static_cast<std::size_t>(current)];
    for (std::size_t i = 0; i < Players.size(); ++i)
        setActive(Players[i].PlayerObject, i == static_cast<std::size_t>(current));

    Selection_Elements& ui = Selection_UI;
    // Listeners add up, so the old ones go first. Without this, a press after paging twice would
    // run its action three times, and for the coin button that means repeated purchases.
    if (ui.BuyButton) ui.BuyButton->removeAllListeners();
    if (ui.PurchaseButtonWithCoins) ui.PurchaseButtonWithCoins->removeAllListeners();

    // The stats are percentages and the bars take a fraction: a Speed of 75 fills 0.75 of the bar.
    setFill(ui.Speed_Bar, static_cast<float>(player.Speed) / 100.0f);
    setFill(ui.Handling_Bar, static_cast<float>(player.Handling) / 100.0f);
    setFill(ui.Acceleration_Bar, static_cast<float>(player.Acceleration) / 100.0f);

    // Each redraw closes the dialog, so paging away or completing a purchase also dismisses it.
    setActive(ui.PurchaseDialog, false);
    // Hidden for a vehicle not sold for coins, so no other vehicle's price stays up.
    setActive(ui.PurchaseButtonWithCoins, player.UnlockThroughCoins);
    if (player.UnlockThroughCoins && ui.PurchaseButtonWithCoins) {
        const auto& children = ui.PurchaseButtonWithCoins->transform().children();
        if (!children.empty())
            if (auto* price = children.front()->object().getComponentInChildren<sc::Text>(true))
                price->setText(std::to_string(player.CoinsPrice));
    }

    // The buttons hold these callbacks, so they capture a handle and test it on each press instead
    // of keeping a raw pointer to this component.
    auto self = handle<Trov_PlayerSelection>();
    if (ui.BuyButton)
        ui.BuyButton->addListener([self] {
            if (self) self->OpenPurchaseDialog();
        });
    if (ui.PurchaseButtonWithCoins)
        ui.PurchaseButtonWithCoins->addListener([self] {
            if (self) self->UnlockWithCoins();
        });

    if (ui.InfoText) ui.InfoText->setText(player.Locked ? player.Info : std::string());
    setActive(ui.PlayBtn, !player.Locked);
    setActive(ui.BuyButton, player.Locked);

    // With 3 vehicles, index 0 hides the previous button and index 2 the next one; a single
    // vehicle hides both.
    setActive(ui.PrevBtn, current != 0);
    setActive(ui.NextBtn, static_cast<std::size_t>(current) + 1 != Players.size());
}

void Trov_PlayerSelection::OpenPurchaseDialog() {
    setActive(Selection_UI.PurchaseDialog, true);
}

// Works on the vehicle shown at the moment of the press. A balance equal to the price is enough:
// 500 coins buy a vehicle costing 500 and leave 0.
void Trov_PlayerSelection::UnlockWithCoins() {
    if (!shown() || !SaveData::Instance) return;
    PlayerAttributes& player = Players[static_cast<std::size_t>(current)];
    if (!player.UnlockThroughCoins) return;
    SaveData& save = *SaveData::Instance;
    if (save.Coins < player.CoinsPrice) {
        // Not enough: the dialog stays and says so for a moment.
        if (sc::SceneObject* note = Selection_UI.NoCoins.get()) {
            note->setActive(true);
            startSequence(hideNoCoins());
        }
        return;
    }
    save.addCoins(-static_cast<double>(player.CoinsPrice));
    // The save is addressed by the same index, so SaveData.Players must keep the order of Players.
    // The size test covers a save with fewer entries.
    if (static_cast<std::size_t>(current) < save.Players.size())
        save.Players[static_cast<std::size_t>(current)].Lock = false;
    // The screen's own copy has to change as well, because GetPlayerInfo reads the lock from
    // Players and not from the save.
    player.Locked = false;
    Trov_SaveLoad::SaveProgress();
    GetPlayerInfo();
}

sc::Sequence Trov_PlayerSelection::hideNoCoins() {
    co_await sc::WaitRealSeconds{kNoCoinsSeconds};
    // The handle is resolved again after the wait, as the note may have gone in the meantime.
    if (sc::SceneObject* note = Selection_UI.NoCoins.get()) note->setActive(false);
}

void Trov_PlayerSelection::Previous() {
    if (current <= 0) {
        engine().log().warning("Trov_PlayerSelection: already at the first vehicle");
        return;
    }
    current -= 1;
    GetPlayerInfo();
}

void Trov_PlayerSelection::Next() {
    // Adding 1 to the index, rather than subtracting 1 from the size, keeps an empty list from
    // wrapping around: 0 + 1 >= 0 refuses.
    if (static_cast<std::size_t>(current) + 1 >= Players.size()) {
        engine().log().warning("Trov_PlayerSelection: already at the last vehicle");
        return;
    }
    current += 1;
    GetPlayerInfo();
}

void Trov_PlayerSelection::PlayLevel() {
    if (loading_) return;
    if (!shown()) {
        engine().log().error("Trov_PlayerSelection: no vehicle " + std::to_string(current) +
                             " to play");
        return;
    }
    if (Players[static_cast<std::size_t>(current)].Locked) {
        engine().log().warning("Trov_PlayerSelection: vehicle '" +
                               Players[static_cast<std::size_t>(current)].Name +
                               "' is locked and cannot be played");
        return;
    }
    ReportScreenEvent(LogEvents::player_selection_to_level_selection, LogEvents::completed);
    GameManager::Instance().CurrentPlayer = current;
    setActive(Selection_UI.LoadingScreen, true);
    // Set before the sequence starts, so a second press is refused during the ad wait too, when
    // async does not yet hold the new load.
    loading_ = true;
    startSequence(LevelStart());
}

sc::Sequence Trov_PlayerSelection::LevelStart() {
    if (LoadingSequence) {
        ShowAds(static_cast<int>(LoadingSequenceID), "Loading Screen");
        co_await sc::WaitSeconds{kLoadingAdWait};
    }
    async = LoadSceneAsync(engine(), NextScene);
}

void Trov_PlayerSelection::update() {
    // The one place that clears loading_, which lets PlayLevel accept a press again.
    if (FollowLoad(async, Selection_UI.LoadingScreen, Selection_UI.FillBar)) loading_ = false;
}

void Trov_PlayerSelection::BackBtn() {
    ReportScreenEvent(LogEvents::player_selection_to_main_menu, LogEvents::completed);
    LoadScene(engine(), PreviousScene);
}

void Trov_PlayerSelection::ShowAds(int id, const std::string& SceneName) {
    Trov_AdsManager::ShowInterstitial(static_cast<PlaceholderName>(id), SceneName);
}

}  // namespace sitecrew
