/*
 * Hands openRunWindow to the runner as its window opener.
 */
#include "frontend/window_runner.h"

#include "frontend/window_session.h"
#include "tools/runner.h"

namespace sc::frontend {

void installWindowRunner() {
    setWindowRunner(&openRunWindow);
}

}  // namespace sc::frontend
