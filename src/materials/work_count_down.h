#pragma once
// The steps a work trigger runs when it counts one item off a GameManager counter. Nothing
// guards against counting below zero: an item counted after the counter reached zero counts
// again and reports the task complete again (levels rely on triggers, not on the counter, to
// stop counting).
namespace sitecrew {

// counter -= 1, tween the progress bar to 1 - counter / dividerBar, and GameManager's
// TaskComplete() when the counter is 0 or less. `counter` is NoOfSandPatches or NoOfRoadPatches.
void CountDownPatch(float& counter);

// RocksNeedToClear -= 1 and the progress bar; completion is the caller's choice.
void RockProgressStep();

}  // namespace sitecrew
