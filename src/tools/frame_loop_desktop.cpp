/*
 * Steps the run on the calling thread until it ends.
 */
#include "tools/frame_loop.h"

namespace sc {

int runFrameLoop(std::unique_ptr<FrameLoop> loop) {
    while (loop->step()) {
    }
    return loop->finish();
}

}  // namespace sc
