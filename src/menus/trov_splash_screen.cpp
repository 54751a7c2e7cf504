/*
 * Prepares the run and then lets one sequence time the splash: wait half, ask for the ad, wait the
 * other half, load the next scene.
 */
#include "menus/trov_splash_screen.h"

#include "ads/my_ads_manager.h"
#include "core/game_manager.h"
#include "core/load_once.h"
#include "menus/scene_loading.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sitecrew {

void Trov_SplashScreen::start() {
    ResumeTimeAndSound(engine());
    if (!GameManager::Instance().Initialized) InitializeGame();
    startSequence(StartGame());
}

void Trov_SplashScreen::InitializeGame() {
    RunLoadOnce();
}

sc::Sequence Trov_SplashScreen::StartGame() {
    // A WaitTime of 6 asks for the ad at 3 seconds and loads the scene at 6.
    const float half = WaitTime * 0.5f;
    co_await sc::WaitSeconds{half};
    if (MyAdsManager* ads = MyAdsManager::Instance(engine()))
        ads->ShowOpenAppAdIfAvailable();
    else
        engine().log().info("Trov_SplashScreen: no ad manager, no app-open ad");
    co_await sc::WaitSeconds{half};
    LoadScene(engine(), NextScene);
}

}  // namespace sitecrew
