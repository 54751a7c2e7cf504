/*
 * Starts the program: the save command is handled on its own, and otherwise the types, runner
 * flags and window runner are put in place before runCommandLine, which builds its options from
 * the extensions registered by then.
 */
#include <cstring>
#include <iostream>

#include "frontend/window_runner.h"
#include "game_types.h"
#include "platform/app/app.h"
#include "tools/autoplay_flags.h"
#include "tools/demo/demo_components.h"
#include "tools/game_flags.h"
#include "tools/runner.h"
#include "tools/save_command.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "save") == 0)
        return sc::runSaveCommand(argc, argv, std::cout, std::cerr);
    sc::App::addTypeRegistration(sc::demo::registerDemoTypes);
    sc::App::addTypeRegistration(sitecrew::registerGameTypes);
    sc::addGameRunnerFlags();
    sc::addAutoplayRunnerFlags();
    sc::frontend::installWindowRunner();
    return sc::runCommandLine(argc, argv, std::cout, std::cerr);
}
