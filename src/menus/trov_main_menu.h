#pragma once
// The main menu's controller: coin display, play button (an interstitial, then NextScene after
// 5 s), the rewarded video worth 500 coins, sound on and off, grants, store links and the exit
// dialog, which the device back key opens on Android. The sound switch is kept in the stored
// preference "Sound" (1 on, 0 off; on when never set) and applied when the menu opens; the
// switch that is on shows in full colour, the other dimmed.
//
// The video button answers every press on RewardNotice for a moment: "+500 COINS" once the
// reward is paid, or that no video is ready when there is none to show.
//
// Opening the menu sets the time scale to 1 and lifts the sound pause (it may follow a paused
// level), switches the driving controls to touch, runs the load-once step and reports
// "main_menu_started".
//
// Scene operations: "PlayBtn", "ShowRewardVideo", "RemoveAds", "unlockEverything",
// "ResetSaveData", "SoundOn", "SoundOff", "ShowRateUs", "MoreFunBtn", "Exit", "ShowAds" (int).
#include <string>
#include <vector>

#include "ads/placeholder_name.h"
#include "core/scenes.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class Image;
class Text;
}  // namespace sc

namespace sitecrew {

class Trov_MainMenu : public sc::Component {
public:
    static constexpr int VideoReward = 500;
    static constexpr float PlayDelay = 5;  // seconds of game time between play and loading
    // The store pages: the game's own (its package id is appended) and the maker's list.
    static constexpr const char* StorePageUrl = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* DeveloperPageUrl =
        "https://play.google.com/store/apps/dev?id=sitecrew.studio";

    Scenes NextScene = Scenes::PlayerSelection;
    sc::Handle<sc::SceneObject> HelpScreen;
    sc::Handle<sc::SceneObject> ExitDialogue;
    std::vector<sc::Handle<sc::Text>> coins;
    PlaceholderName SequenceID = PlaceholderName::MainMenu;
    sc::Handle<sc::Image> SoundOnButton;
    sc::Handle<sc::Image> SoundOffButton;
    static constexpr const char* SoundKey = "Sound";
    static constexpr float DimmedAlpha = 0.4f;
    sc::Handle<sc::SceneObject> RewardNotice;
    sc::Handle<sc::Text> RewardNoticeText;
    static constexpr float NoticeSeconds = 2.0f;  // real time: an ad may have paused the game
    static constexpr const char* PaidNotice = "+500 COINS";
    static constexpr const char* NoVideoNotice = "NO VIDEO READY - TRY LATER";

    // Leaves for NextScene; a second press while leaving does nothing (one ad, one load).
    void PlayBtn();
    void ShowRewardVideo();
    void RemoveAds();
    void unlockEverything();
    // New save data, written over the old file. The coin texts keep their number until the menu
    // opens again.
    void ResetSaveData();
    void SoundOn();
    void SoundOff();
    void ShowRateUs();
    void MoreFunBtn();
    void Exit();
    void ShowAds(int id);

    void InitializeGame();
    void InitializeUI();
    void UpdateCurrency();
    // The reward of the video: 500 coins, saved at once.
    void VideoCompleted();

    bool leaving() const { return leaving_; }

protected:
    void start() override;
    void update() override;

private:
    sc::Sequence LoadLevelComplete();
    void applySound(bool on);
    void showNotice(const char* text);
    sc::Sequence hideNotice();

    bool leaving_ = false;
    sc::SequenceId noticeSequence_ = 0;
};

}  // namespace sitecrew
