#pragma once
// The work progress bar of the gameplay HUD, as every work trigger moves it: after lowering its
// GameManager counter (NoOfRoadPatches, NoOfSandPatches, RocksNeedToClear or Objectives), a
// trigger calls TweenProgressBar(counter), which tweens GamePlay::Instance()'s progressBar fill
// to 1 - counter / GameManager.dividerBar over 1.5 s of game time with the default ease. The bar
// is never hidden here.
//
// Without a GamePlay registry or its bar, or with a dividerBar of 0 or less (no level set-up
// gave the level a total), it logs a warning and leaves the bar as it is.
#include "platform/tween/tween_handle.h"

namespace sitecrew {

inline constexpr float kProgressBarTweenSeconds = 1.5f;

// Starts the tween; the handle is empty when nothing was started.
sc::TweenHandle TweenProgressBar(float counter);

}  // namespace sitecrew
