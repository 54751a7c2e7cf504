#pragma once
// `sitecrew save show|verify [--data-dir DIR]`: the save file of a data folder and its digest.
#include <iosfwd>

namespace sc {

// argv[0] is the program, argv[1] is "save". Returns the exit code.
int runSaveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sc
