/*
 * Runs the screen where the player picks a mode and then a level, and starts the load of the next
 * scene. SelectMode stores the mode in GameManager, shows its grid and fills LevelButtonsList; the
 * open rule then sets which buttons react, and the card drawing reads that back, so these steps
 * must stay in this order. A level button leads through PlayLevel and LevelStart to async, the
 * load that update follows every frame. Unlock flags, level counters and coins come from SaveData,
 * which awake asks for when the game is not initialized yet.
 */
#include "menus/trov_level_selection.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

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
#include "platform/sound/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

// The text of child `index` of `obj` (on the child or below it), or null.
sc::Text* childText(const sc::SceneObject& obj, int index) {
    sc::Transform* child = obj.transform().child(index);
    return child ? child->object().getComponentInChildren<sc::Text>(true) : nullptr;
}

// Accepts a name only when the whole of it is a number that fits an int: "07" gives 7, while "7b",
// " 7" and an empty name give nothing.
std::optional<int> levelNumberOf(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (ec != std::errc{} || ptr != end || name.empty()) return std::nullopt;
    return value;
}

// A saved level counter; a new game's 1 when no record is loaded.
int savedOr(int SaveData::*counter) {
    return SaveData::Instance ? (*SaveData::Instance).*counter : 1;
}

// Pads to at least two digits: 7 becomes "07" and 120 stays "120". The longest int takes 11
// characters, so the buffer is large enough.
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Each mode's level grid and how its buttons open, by mode number - 1. Tunnel has no opening
// step: its grid is left as authored.
struct ModeGrid {
    LevelMode mode;
    sc::Handle<sc::SceneObject> Trov_LevelSelection::*grid;
    void (Trov_LevelSelection::*open)();
};
// The order of the rows is the mode number, so SelectMode(3) takes row 2, HouseMode. A row put in
// the middle would shift the modes behind it. Pointers to members let one constant table serve
// whichever component is at work.
constexpr ModeGrid kModeGrids[] = {
    {LevelMode::RoadMode, &Trov_LevelSelection::RoadLevelsPanel,
     &Trov_LevelSelection::RoadLevelsInit},
    {LevelMode::TunnelMode, &Trov_LevelSelection::TunnelLevelsPanel, nullptr},
    {LevelMode::HouseMode, &Trov_LevelSelection::HouseLevelsPanel,
     &Trov_LevelSelection::HouseLevelsInit},
    {LevelMode::BridgeMode, &Trov_LevelSelection::BridgeLevelsPanel,
     &Trov_LevelSelection::BridgeLevelsInit},
    {LevelMode::RailwayTrack, &Trov_LevelSelection::RailwayPanel,
     &Trov_LevelSelection::RailwayLevelInit},
    {LevelMode::SnowMode, &Trov_LevelSelection::SnowPanel, &Trov_LevelSelection::SnowLevelInit},
};

}  // namespace

// --- opening ------------------------------------------------------------------------------

void Trov_LevelSelection::awake() {
    // Must come before the unlock flags are read: in a run that begins with this screen no save
    // may have been loaded yet.
    if (!GameManager::Instance().Initialized) InitializeGame();
    const SaveData* save = SaveData::Instance.get();
    if (!save) {
        engine().log().error("Trov_LevelSelection: no save data");
        return;
    }
    if (!save->UnlockLevels) setActive(UnlockLevelBtn, true);
    if (save->UnlockModes) UnlockModes();
    // Here the mode number itself is the index into ModeButtons, without the minus 1 used for
    // kModeGrids and Indicator: house mode is number 3 and its button is ModeButtons[3].
    if (save->UnlockHouseMode) ActivateModeButton(3);
    if (save->UnlockBridgeMode) ActivateModeButton(4);
    if (save->UnlockNewMode) ActivateModeButton(5);
    if (save->UnlockSnowMode) ActivateModeButton(6);
}

void Trov_LevelSelection::start() {
    Trov_AdsManager::HideAdaptiveBanner();
    Trov_AdsManager::ShowBanner();
    if (sc::Image* bar = FillBar.get()) bar->setFillAmount(0);
    ResumeTimeAndSound(engine());
    setActive(LoadingScreen, false);
    if (!GameManager::Instance().Initialized) InitializeGame();
    UpdateCurrency();
    ReportScreenEvent(LogEvents::level_selection_started, LogEvents::started);
}

void Trov_LevelSelection::update() {
    // Does nothing until LevelStart has set async. The result can be ignored, since a failed load
    // is already dropped and the loading screen hidden inside.
    FollowLoad(async, LoadingScreen, FillBar);
    if (BackKeyHeld(engine())) BackBtn();
}

void Trov_LevelSelection::InitializeGame() {
    RunLoadOnce();
}

void Trov_LevelSelection::UpdateCurrency() {
    const sc::Handle<sc::Text> texts[] = {Coins, Coins2};
    ShowCoins(texts);
}

// --- modes --------------------------------------------------------------------------------

bool Trov_LevelSelection::ActivateModeButton(int index) {
    sc::SceneObject* obj = index >= 0 && index < static_cast<int>(ModeButtons.size())
                               ? ModeButtons[static_cast<std::size_t>(index)].get()
                               : nullptr;
    if (!obj) {
        engine().log().error("Trov_LevelSelection: no mode button at index " +
                             std::to_string(index));
        return false;
    }
    if (auto* button = obj->getComponent<sc::Button>()) button->setInteractable(true);
    // Relies on the order of the button's children: the label is at or below child 0 and the lock
    // is child 1.
    if (sc::Text* label = childText(*obj, 0)) label->setText("ACTIVE");
    if (sc::Transform* lock = obj->transform().child(1)) lock->object().setActive(false);
    return true;
}

void Trov_LevelSelection::UnlockModes() {
    for (int i = 0; i < static_cast<int>(ModeButtons.size()); ++i)
        if (!ActivateModeButton(i)) return;
}

void Trov_LevelSelection::BuyWithCoins(int index) {
    engine().log().info(std::to_string(index) + " Index ");
    SaveData* save = SaveData::Instance.get();
    if (!save) {
        engine().log().error("Trov_LevelSelection: no save data to buy a mode with");
        return;
    }
    if (index < 0 || index >= static_cast<int>(ModePrices.size())) {
        engine().log().error("Trov_LevelSelection: no price for mode " + std::to_string(index));
        return;
    }
    const int price = ModePrices[static_cast<std::size_t>(index)];
    if (save->Coins > price) {
        // Activating comes before charging, so a mode without a button costs nothing.
        if (!ActivateModeButton(index)) return;
        save->addCoins(-static_cast<double>(price));
        // The numbers must match those in awake, which reads these flags at the next visit to
        // activate the same buttons.
        switch (index) {
            case 3:
                save->UnlockHouseMode = true;
                break;
            case 4:
                save->UnlockBridgeMode = true;
                break;
            case 5:
                save->UnlockNewMode = true;
                break;
            case 6:
                save->UnlockSnowMode = true;
                break;
            default:
                break;
        }
        UpdateCurrency();
    } else {
        setActive(NoCoins, true);
        startSequence(CloseNoCoins());
    }
    Trov_SaveLoad::SaveProgress();
}

sc::Sequence Trov_LevelSelection::CloseNoCoins() {
    co_await sc::WaitSeconds{1};
    setActive(NoCoins, false);
}

void Trov_LevelSelection::SelectMode(int index) {
    // The listeners of the last mode have to go first: choosing the same mode again would
    // otherwise leave two sets on each button, and one click would call PlayLevel twice.
    EmptyList();
    GameManager& game = GameManager::Instance();
    game.ModeIndex = index;
    setActive(ModePanel, false);
    setActive(LevelPanel, true);
    for (const ModeGrid& m : kModeGrids)
        setActive(this->*m.grid, false);

    // Every mark is switched off before the chosen one is switched on. The list must have no gaps,
    // because an empty entry ends the selection here, before a grid is shown.
    for (std::size_t i = 0; i < Indicator.size(); ++i) {
        if (!Indicator[i]) {
            engine().log().error("Trov_LevelSelection: no indicator at index " + std::to_string(i));
            return;
        }
        Indicator[i]->setActive(false);
    }
    sc::SceneObject* mark = index >= 1 && index <= static_cast<int>(Indicator.size())
                                ? Indicator[static_cast<std::size_t>(index - 1)].get()
                                : nullptr;
    if (!mark) {
        engine().log().error("Trov_LevelSelection: no indicator for mode " + std::to_string(index));
        return;
    }
    mark->setActive(true);

    // There may be more indicators than grids, so the number is checked again before it picks a
    // row.
    if (index < 1 || index > static_cast<int>(std::size(kModeGrids))) return;
    const ModeGrid& m = kModeGrids[index - 1];
    game.SelectedMode = m.mode;
    const sc::Handle<sc::SceneObject>& grid = this->*m.grid;
    setActive(grid, true);
    if (!m.open) return;
    if (!CacheButtons(grid)) return;
    (this->*m.open)();
    UpdateLevelButtonsUi();
}

// --- level buttons ------------------------------------------------------------------------

void Trov_LevelSelection::EmptyList() {
    for (auto& b : LevelButtonsList)
        if (sc::Button* button = b.get()) button->removeAllListeners();
    LevelButtonsList.clear();
}

// Works in two passes: every name is checked before a listener is added, so a grid refused for one
// bad name is not left half wired. It adds to LevelButtonsList, which SelectMode has emptied
// beforehand.
bool Trov_LevelSelection::CacheButtons(const sc::Handle<sc::SceneObject>& grid) {
    sc::SceneObject* root = grid.get();
    if (!root) {
        engine().log().error("Trov_LevelSelection: the selected mode has no level grid");
        return false;
    }
    std::vector<std::pair<int, sc::Button*>> found;
    for (sc::Button* button : root->getComponentsInChildren<sc::Button>(true)) {
        const std::string& name = button->object().name();
        const std::optional<int> number = levelNumberOf(name);
        if (!number) {
            engine().log().error("Trov_LevelSelection: level button '" + name + "' in '" +
                                 root->name() + "' is not named by its level number");
            LevelButtonsList.clear();
            return false;
        }
        found.emplace_back(*number, button);
    }
    // Sorts by number, which puts 2 before 10; sorting the names as text would put "10" first.
    // Buttons with equal numbers keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [number, button] : found)
        LevelButtonsList.push_back(button->handle<sc::Button>());

    for (std::size_t p = 0; p < LevelButtonsList.size(); ++p) {
        sc::Button& button = *LevelButtonsList[p];
        // The level is the place in the sorted list and not the name: buttons named 1, 2 and 4
        // start levels 1, 2 and 3.
        const int level = static_cast<int>(p) + 1;
        // Captures a handle and not this, so a click that comes after the component is gone does
        // nothing.
        button.addListener([self = handle<Trov_LevelSelection>(), level] {
            if (Trov_LevelSelection* s = self.get()) s->PlayLevel(level);
        });
        button.addListener([click = ButtonClick] {
            if (sc::AudioSource* source = click.get()) source->play();
        });
    }
    return true;
}

void Trov_LevelSelection::CacheRoadButtons() {
    CacheButtons(RoadLevelsPanel);
}
void Trov_LevelSelection::CacheHouseButtons() {
    CacheButtons(HouseLevelsPanel);
}
void Trov_LevelSelection::CacheBridgeButtons() {
    CacheButtons(BridgeLevelsPanel);
}
void Trov_LevelSelection::CacheNewLevelButtons() {
    CacheButtons(RailwayPanel);
}
void Trov_LevelSelection::CacheSnowLevelButtons() {
    CacheButtons(SnowPanel);
}

void Trov_LevelSelection::ApplyOpenRule(int savedLevel, int playableCap) {
    for (std::size_t p = 0; p < LevelButtonsList.size(); ++p) {
        sc::Button* button = LevelButtonsList[p].get();
        if (!button) continue;
        const int pos = static_cast<int>(p);
        // With Locked set, the saved counter and the cap both limit what opens: counter 4 and cap
        // 10 open positions 0 to 3, counter 12 and cap 10 open 0 to 9. Without Locked the cap
        // alone counts. The result is a run from the first button on, which UpdateLevelButtonsUi
        // builds on.
        const bool open = Locked ? pos < savedLevel && pos < playableCap : pos < playableCap;
        button->setInteractable(open);
    }
}

// This and the four methods after it act on whatever LevelButtonsList holds and do not look at a
// panel, so the right grid has to be cached first.
void Trov_LevelSelection::RoadLevelsInit() {
    ApplyOpenRule(savedOr(&SaveData::RoadLevel), RoadPlayableLevels);
}
void Trov_LevelSelection::HouseLevelsInit() {
    ApplyOpenRule(savedOr(&SaveData::HouseLevel), HousePlayableLevels);
}
void Trov_LevelSelection::BridgeLevelsInit() {
    ApplyOpenRule(savedOr(&SaveData::BridgeLevel), BridgePlayableLevels);
}
void Trov_LevelSelection::RailwayLevelInit() {
    ApplyOpenRule(savedOr(&SaveData::RailwayLevel), RailwayPlayableLevel);
}
void Trov_LevelSelection::SnowLevelInit() {
    ApplyOpenRule(savedOr(&SaveData::SnowLevel), SnowPlayableLevel);
}

// First draws each button as complete or locked, then redraws the last open one as current. With 4
// of 10 open, positions 0 to 3 read "Complete" and 4 to 9 "Locked", and position 3 is then changed
// to "Open".
void Trov_LevelSelection::UpdateLevelButtonsUi() {
    int open = 0;
    for (std::size_t j = 0; j < LevelButtonsList.size(); ++j) {
        sc::Button* button = LevelButtonsList[j].get();
        if (!button) continue;
        sc::SceneObject& obj = button->object();
        const bool playable = button->interactable;
        if (sc::Image* card = obj.getComponent<sc::Image>())
            card->sprite = playable ? completedLevelCard : lockedLevelCard;
        if (sc::Text* status = childText(obj, 0)) {
            status->setText(playable ? "Complete" : "Locked");
            status->setColor(playable ? UnlockedTxtColor : LockedTxtColor);
        }
        if (sc::Text* number = childText(obj, 1))
            number->setText(twoDigits(static_cast<int>(j) + 1));
        if (playable) ++open;
    }
    // With nothing open there is no current level, and open - 1 would turn into a huge index.
    if (open < 1) return;
    sc::Button* current = LevelButtonsList[static_cast<std::size_t>(open - 1)].get();
    if (!current || !current->interactable) return;
    if (sc::Image* card = current->object().getComponent<sc::Image>())
        card->sprite = currentLevelCard;
    if (sc::Text* status = childText(current->object(), 0)) {
        status->setText("Open");
        status->setColor(OpenTxtColor);
    }
}

// --- starting a level ---------------------------------------------------------------------

void Trov_LevelSelection::PlayLevel(int level) {
    ReportScreenEvent(LogEvents::level_selection_completed, LogEvents::completed);
    GameManager& game = GameManager::Instance();
    if (game.ModeIndex >= 1 && game.ModeIndex <= 6) game.CurrentLevel = level;
    Trov_AdsManager::HideBanner();
    // Shown before the sequence starts, so it also covers the wait in LevelStart.
    setActive(LoadingScreen, true);
    startSequence(LevelStart());
}

sc::Sequence Trov_LevelSelection::LevelStart() {
    if (LoadingSequence) {
        ShowAds(static_cast<int>(LoadingSequenceID), "Loading Screen");
        co_await sc::WaitSeconds{3};
    }
    // Keeping the load in the member is what lets update move the bar. A load that fails brings
    // the player back to the levels through FollowLoad.
    async = LoadSceneAsync(engine(), NextScene);
}

void Trov_LevelSelection::ShowAds(int id, const std::string& SceneName) {
    Trov_AdsManager::ShowInterstitial(static_cast<PlaceholderName>(id), SceneName);
}

// --- grants, links, back ------------------------------------------------------------------

void Trov_LevelSelection::UnlockAllLevels() {
    Helper::UnlockAllLevels();
    Trov_SaveLoad::SaveProgress();
    UnlockModes();
    RoadLevelsInit();
    HouseLevelsInit();
    BridgeLevelsInit();
    RailwayLevelInit();
    SnowLevelInit();
    startSequence(closePanel());
}

sc::Sequence Trov_LevelSelection::closePanel() {
    co_await sc::WaitSeconds{0.5f};
    setActive(UnlockLevelPanel, false);
    setActive(levelAndMode, true);
}

void Trov_LevelSelection::UnlockEverything() {
    Helper::UnlockEverything();
}

void Trov_LevelSelection::RateUsBtn() {
    sc::Application& app = engine().application();
    // The identifier is joined on as it is, so StorePageUrl must end exactly where the
    // application's identifier belongs.
    app.openURL(StorePageUrl + app.identifier());
}

void Trov_LevelSelection::BackBtn() {
    // The back key comes here too, through update; OnClickBackBtn goes to BackScene, which is set
    // separately.
    LoadScene(engine(), PreviousScene);
}

void Trov_LevelSelection::OnClickBackBtn() {
    LoadScene(engine(), BackScene);
}

}  // namespace sitecrew
