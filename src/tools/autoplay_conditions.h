#pragma once
// The autoplay's "until" conditions, read from the running game.
#include "tools/autoplay_solution.h"

namespace sc {

class Engine;

// Whether the condition holds now. `levelEnded`: the level controller has begun the level's end
// (won or lost). A counter is read from the game state, "active" needs the object active in the
// hierarchy, "near" needs a vehicle in control within the distance (ground plane), "angle" an
// active object whose local Euler angle on the axis lies within the tolerance of the target.
bool conditionHolds(const AutoplayCondition& condition, const Engine& engine, bool levelEnded);

// The game-state counter by name (kAutoplayCounters); 0 for any other name.
double counterValue(const std::string& name);

}  // namespace sc
