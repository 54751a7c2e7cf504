#pragma once
// Level and mode selection, main menu, splash, consent and scene loading, for scene data.

namespace sitecrew {

void registerMenuTypes();

}  // namespace sitecrew
