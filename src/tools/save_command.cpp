#include "tools/save_command.h"

#include <ostream>

namespace sc {

int runSaveCommand(int, const char* const*, std::ostream&, std::ostream& err) {
    err << "sitecrew save: not built yet\n";
    return 2;
}

}  // namespace sc
