#pragma once
// The front end's entry point: makes `sitecrew` without --headless run in the window (called
// once from main before the command line runs).
namespace sc::frontend {

void installWindowRunner();

}  // namespace sc::frontend
