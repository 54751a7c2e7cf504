#pragma once
// The runner's autoplay flags:
//   --autoplay road:3 | road:2-4 | all      levels to play from their solution files
//   --solution FILE                         (one level only) this file instead of the level's
// Solutions live in <content>/solutions/<mode>/NN.json (mode: road, tunnel, house, bridge,
// railway, snow); "all" plays every mode folder that has solution files, in mode order. The run
// starts at the gameplay scene with the first level chosen, ends after the last level, and exits
// with 1 when a level was not won, 2 for bad flags or solution files.
#include <string>
#include <vector>

#include "platform/services/result.h"
#include "tools/autoplay_session.h"

namespace sc {

void addAutoplayRunnerFlags();

// The levels an --autoplay value names, with their solutions read from `contentDir` (or
// `solutionFile` for a single level). Errors name the flag or the file.
Result<std::vector<AutoplayLevel>> autoplayLevels(const std::string& choice,
                                                  const std::string& contentDir,
                                                  const std::string& solutionFile);

}  // namespace sc
