#include "level/progress_bar.h"

#include "core/game_manager.h"
#include "core/game_run.h"
#include "level/game_play.h"
#include "platform/app/app.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace sitecrew {

namespace {

void warn(const char* text) {
    if (sc::App* app = GameRun::current()) app->log().warning(text);
}

}  // namespace

sc::TweenHandle TweenProgressBar(float counter) {
    GamePlay* hud = GamePlay::Instance();
    sc::Image* bar = hud ? hud->progressBar.get() : nullptr;
    if (!bar) {
        warn("Progress bar: no GamePlay progressBar in the scene, the bar is not moved");
        return {};
    }
    const float divider = GameManager::Instance().dividerBar;
    // A zero total would tween to infinity or NaN: no set-up gave this level a counter.
    if (!(divider > 0)) {
        warn("Progress bar: dividerBar is 0, the bar is not moved");
        return {};
    }
    // The newest count sets where the bar goes; an older tween would only fight it every frame.
    hud->barTween.kill();
    hud->barTween = bar->engine().module<sc::Tweens>().fill(*bar, 1.0f - counter / divider,
                                                            kProgressBarTweenSeconds);
    return hud->barTween;
}

}  // namespace sitecrew
