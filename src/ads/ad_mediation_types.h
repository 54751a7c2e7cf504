#pragma once
// Registers the ad mediation types with the scene type registry: MyAdsManager (its scene
// fields, the operations scenes and the runner may call, its run-time state for the dump) and
// the enumerations AdType, AdPriority, adaptiveBanner, AdPosition and ScreenOrientation. Also
// adds the manager's class-wide state to the per-run resets. Safe to call at every App's
// creation.
namespace sitecrew {

void registerAdMediationTypes();

}  // namespace sitecrew
