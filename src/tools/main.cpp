#include <iostream>

#include "platform/app/app.h"
#include "tools/demo/demo_components.h"
#include "tools/runner.h"

int main(int argc, char** argv) {
    sc::App::addTypeRegistration(sc::demo::registerDemoTypes);
    return sc::runCommandLine(argc, argv, std::cout, std::cerr);
}
