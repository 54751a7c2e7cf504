#pragma once
// The scene event relays, for scene data.

namespace sitecrew {

void registerRelayTypes();

}  // namespace sitecrew
