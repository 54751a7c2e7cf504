#pragma once
// The runner's game-state flags (--mode, --level, --player) and the game's part of the dump.
namespace sc {

void addGameRunnerFlags();

}  // namespace sc
