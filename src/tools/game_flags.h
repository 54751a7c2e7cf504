#pragma once
// The runner's game-state flags (--mode, --level, --player), the game's part of the dump, and exit
// code 3 when a save of the run failed.
#include <optional>
#include <string_view>

namespace sc {

void addGameRunnerFlags();

// A whole decimal number and nothing else ("12"; not "", "1x" or "1.5"): level numbers in flags.
std::optional<int> parseWhole(std::string_view text);

}  // namespace sc
