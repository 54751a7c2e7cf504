#include "tools/game_flags.h"

namespace sc {

void addGameRunnerFlags() {}

}  // namespace sc
