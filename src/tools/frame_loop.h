#pragma once
// Who calls a run's frames: the run itself in a plain loop on the desktop and headless; the
// browser's animation frames in the page, where nothing may block (frame_loop_web.cpp). One
// of the two sources is built, chosen by the tool chain.
#include <memory>

namespace sc {

class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // True when the run draws in a window (the browser then paces its frames).
    virtual bool windowed() const = 0;
    // One frame; false once the run has ended (no frame was run then).
    virtual bool step() = 0;
    // After the last frame: writes what the run leaves behind; the exit code.
    virtual int finish() = 0;
};

// Runs `loop` to its end and returns its exit code. In the browser a windowed run goes on after
// this returns 0 (main then returns and the page keeps running); its own code is given to the
// page when it ends.
int runFrameLoop(std::unique_ptr<FrameLoop> loop);

}  // namespace sc
