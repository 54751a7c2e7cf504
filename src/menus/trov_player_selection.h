#pragma once
// The player-selection screen: shows the vehicles one at a time with three stat bars, pages
// through them, unlocks a locked one with coins, and goes on to the level selection with the
// shown vehicle chosen (GameManager.CurrentPlayer = its index).
//
// Which vehicles are locked comes from the save (PlayerDataHandler reconciles the authored list
// with SaveData.Players when the screen starts). Each visit starts at vehicle 0.
//
// Beyond the bound controls' own limits, the operations guard what scene calls could ask: paging
// past either end and playing a locked vehicle are refused with a warning, a screen without
// vehicles logs an error and shows nothing, and a second play while loading does nothing. A
// load that fails (logged by the scene manager) hides the loading screen, so play can be tried
// again.
#include <memory>
#include <string>
#include <vector>

#include "ads/placeholder_name.h"
#include "core/scenes.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class AsyncLoad;
class Button;
class Image;
class Text;
}  // namespace sc

namespace sitecrew {

// One vehicle of the screen.
struct PlayerAttributes {
    std::string Name;                          // ties it to its saved PlayerStats entry
    std::string Info;                          // shown while it is locked
    sc::Handle<sc::SceneObject> PlayerObject;  // its display model
    int Speed = 0;                             // percent
    int Handling = 0;                          // percent
    int Acceleration = 0;                      // percent
    bool Locked = false;                       // taken from the save when the screen starts
    bool UnlockThroughCoins = false;
    int CoinsPrice = 0;
};

// The screen's controls.
struct Selection_Elements {
    sc::Handle<sc::SceneObject> LoadingScreen;
    sc::Handle<sc::SceneObject> PurchaseDialog;
    sc::Handle<sc::Image> FillBar;
    sc::Handle<sc::Image> Speed_Bar;
    sc::Handle<sc::Image> Handling_Bar;
    sc::Handle<sc::Image> Acceleration_Bar;
    sc::Handle<sc::Text> InfoText;
    sc::Handle<sc::Button> PlayBtn;
    sc::Handle<sc::SceneObject> NextBtn;
    sc::Handle<sc::SceneObject> PrevBtn;
    sc::Handle<sc::Button> BuyButton;
    sc::Handle<sc::Button> PurchaseButtonWithCoins;  // its first child holds the price text
    sc::Handle<sc::SceneObject> NoCoins;  // shown for a moment when the coins do not reach
};

class Trov_PlayerSelection : public sc::Component {
public:
    static constexpr float kLoadingAdWait = 3;      // seconds of game time after the loading ad
    static constexpr float kNoCoinsSeconds = 1.5f;  // real time: the menus may be frozen

    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::LevelSelection;
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players;
    PlaceholderName SequenceID = PlaceholderName::MainMenu;  // interstitial on arrival
    bool LoadingSequence = false;                            // an interstitial before loading
    PlaceholderName LoadingSequenceID = PlaceholderName::LoadingScreen1;
    std::shared_ptr<sc::AsyncLoad> async;  // the pending scene load
    int current = 0;                       // the vehicle shown

    void Previous();
    void Next();
    void PlayLevel();
    void BackBtn();
    void ShowAds(int id, const std::string& SceneName);

    void InitializeGame();
    void CheckSaveDataPlayers();
    void GetPlayerInfo();

protected:
    void start() override;
    void update() override;

private:
    sc::Sequence LevelStart();
    void OpenPurchaseDialog();
    void UnlockWithCoins();
    sc::Sequence hideNoCoins();
    bool shown() const;  // whether `current` names a vehicle

    bool loading_ = false;
};

}  // namespace sitecrew
