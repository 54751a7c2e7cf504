#include <emscripten.h>

#include <cstdio>

#include "tools/frame_loop.h"

namespace sc {

namespace {

// The page learns when the first frame is on the screen (it hides its loading bar, and the
// tests time the start) and the run's end: Module.onFirstFrame(), Module.onRunEnd(code).
// clang-format off
EM_JS(void, reportFirstFrame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
EM_JS(void, reportRunEnd, (int code), {
    if (Module["onRunEnd"]) Module["onRunEnd"](code);
});
// clang-format on

bool firstFrameShown = false;

void browserFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    if (loop->step()) {
        if (!firstFrameShown) reportFirstFrame();
        firstFrameShown = true;
        return;
    }
    const int code = loop->finish();
    emscripten_cancel_main_loop();
    delete loop;
    std::fflush(nullptr);
    reportRunEnd(code);
}

}  // namespace

int runFrameLoop(std::unique_ptr<FrameLoop> loop) {
    // Headless (node's runner) may block: nothing else waits for the thread.
    if (!loop->windowed()) {
        while (loop->step()) {
        }
        return loop->finish();
    }
    // The loop owns itself from here to its last frame; main returns normally (no unwinding
    // through the caller's frames, which would destroy what the frames still use).
    emscripten_set_main_loop_arg(&browserFrame, loop.release(), 0, 0);
    return 0;
}

}  // namespace sc
