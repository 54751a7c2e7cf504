#pragma once
// Class-wide state of the game (singletons, static flags, pending actions) registers a reset
// here, so that each new run of the app starts it fresh. Register once per variable, at first
// use or from a registration function; resetAll() runs them in registration order.
#include <functional>
#include <string>

namespace sc::classState {

void add(std::string name, std::function<void()> reset);
void resetAll();
std::size_t count();

}  // namespace sc::classState
