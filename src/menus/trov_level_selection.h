#pragma once
// The level-selection screen's controller: the six mode buttons (locked ones are bought with
// coins), the level grid of the chosen mode with each level's state, and the start of a level
// behind a loading screen whose bar follows the asynchronous load of NextScene.
//
// Scene layout it expects:
// - ModeButtons and ModePrices are indexed by the LevelMode number (1 Road ... 6 Snow; entry 0
//   is a slot of its own that "unlock all modes" opens too); each mode button has its label text
//   in child 0 and its lock overlay in child 1. Indicator is indexed by mode number - 1.
// - A level button is named by its level number ("7"); its status text is in child 0 and its
//   number text in child 1; its Image shows the card sprite.
// - The Tunnel grid is left as authored: its buttons call PlayLevel(n) from the scene.
//
// Opening rule: with Locked, a level is open when it is within the saved level reached and the
// mode's playable cap; without, every level up to the cap is open. Open levels read "Complete",
// the highest open one "Open" (the one to play), the others "Locked".
//
// Scene faults (a level button name that is not a number, a missing mode button or indicator)
// are logged as errors and stop the operation at that point.
//
// Scene operations: "SelectMode" (int), "PlayLevel" (int), "BuyWithCoins" (int),
// "UnlockAllLevels", "UnlockEverything", "RateUsBtn", "BackBtn", "OnClickBackBtn".
#include <memory>
#include <string>
#include <vector>

#include "ads/placeholder_name.h"
#include "core/scenes.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class AsyncLoad;
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace sc

namespace sitecrew {

class Trov_LevelSelection : public sc::Component {
public:
    static constexpr const char* StorePageUrl = "https://play.google.com/store/apps/details?id=";

    Scenes BackScene = Scenes::MainMenu;
    Scenes PreviousScene = Scenes::PlayerSelection;
    Scenes NextScene = Scenes::GamePlay;
    sc::Color OpenTxtColor = sc::Color::white();
    sc::Color UnlockedTxtColor = sc::Color::white();
    sc::Color LockedTxtColor = sc::Color::white();
    sc::Handle<sc::SceneObject> NoCoins;
    std::vector<sc::Handle<sc::SceneObject>> ModeButtons;
    std::vector<int> ModePrices;
    std::vector<sc::Handle<sc::SceneObject>> Indicator;
    sc::Handle<sc::SceneObject> ModePanel;
    sc::Handle<sc::SceneObject> LevelPanel;
    sc::Handle<sc::SceneObject> RoadLevelsPanel;
    sc::Handle<sc::SceneObject> TunnelLevelsPanel;
    sc::Handle<sc::SceneObject> HouseLevelsPanel;
    sc::Handle<sc::SceneObject> BridgeLevelsPanel;
    sc::Handle<sc::SceneObject> RailwayPanel;
    sc::Handle<sc::SceneObject> SnowPanel;
    sc::Handle<sc::SceneObject> levelAndMode;
    sc::Handle<sc::SceneObject> UnlockLevelPanel;
    sc::Handle<sc::SceneObject> UnlockLevelBtn;
    std::string currentLevelCard;
    std::string completedLevelCard;
    std::string lockedLevelCard;
    sc::Handle<sc::Text> Coins;
    sc::Handle<sc::Text> Coins2;  // the screen's second coin display
    bool Locked = false;
    int RoadPlayableLevels = 6;
    int TunnelPlayableLevels = 6;
    int HousePlayableLevels = 6;
    int BridgePlayableLevels = 6;
    int RailwayPlayableLevel = 6;
    int SnowPlayableLevel = 6;
    sc::Handle<sc::SceneObject> LoadingScreen;
    sc::Handle<sc::Image> FillBar;
    sc::Handle<sc::AudioSource> ButtonClick;
    bool LoadingSequence = false;
    PlaceholderName LoadingSequenceID = PlaceholderName::LoadingScreen1;
    // Run time: the selected mode's level buttons in level order, and the pending load.
    std::vector<sc::Handle<sc::Button>> LevelButtonsList;
    std::shared_ptr<sc::AsyncLoad> async;

    void SelectMode(int index);
    void PlayLevel(int level);
    void BuyWithCoins(int index);
    void UnlockAllLevels();
    void UnlockEverything();
    void RateUsBtn();
    void BackBtn();
    void OnClickBackBtn();
    // Two arguments: for code only (scene calls take one).
    void ShowAds(int id, const std::string& SceneName);

    void InitializeGame();
    void UnlockModes();
    void UpdateCurrency();
    void EmptyList();
    void CacheRoadButtons();
    void CacheHouseButtons();
    void CacheBridgeButtons();
    void CacheNewLevelButtons();
    void CacheSnowLevelButtons();
    void RoadLevelsInit();
    void HouseLevelsInit();
    void BridgeLevelsInit();
    void RailwayLevelInit();
    void SnowLevelInit();
    void UpdateLevelButtonsUi();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Makes mode button `index` playable; false (logged) when there is none at that index.
    bool ActivateModeButton(int index);
    // Fills LevelButtonsList from a grid; false (logged, list emptied) on a badly named button.
    bool CacheButtons(const sc::Handle<sc::SceneObject>& grid);
    void ApplyOpenRule(int savedLevel, int playableCap);
    sc::Sequence CloseNoCoins();
    sc::Sequence closePanel();
    sc::Sequence LevelStart();
};

}  // namespace sitecrew
