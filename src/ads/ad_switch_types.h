#pragma once
// The scene types of the ad facade and the remote ad switches (PlaceholderName,
// AdsRemoteConfigManager, EnableDisableEventHandler), and their class-wide state: each new run
// of the app starts without a registered switch component.

namespace sitecrew {

void registerAdSwitchTypes();

}  // namespace sitecrew
