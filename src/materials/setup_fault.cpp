/*
 * Builds one line from the reporter's type name and the fault text, and logs it as an error.
 */
#include "materials/setup_fault.h"

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sitecrew {

void LogSetupFault(const sc::Component& reporter, std::string_view what) {
    std::string line = reporter.typeName();
    line += ": ";
    line += what;
    reporter.engine().log().error(line);
}

}  // namespace sitecrew
