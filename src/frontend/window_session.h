#pragma once
// One run of the app in the window: what the runner drives frame by frame (tools/runner.h's
// RunWindow), and what the window tests drive by hand.
//
// Per frame: pollEvents (window events: F11 fullscreen, Escape and the Android back key as the
// platform's back key "Escape", keyboard and controllers through the InputMapper, mouse and
// touch through the PointerInput, and the window's size into the application's screen size),
// the engine's frame, then present (the 3D pass, the UI over it, the frame shown, the sound
// queued). Without vsync (hidden windows) frames are spaced at least 1/60 s apart unless a fixed
// step was asked for. GL errors are logged once per change.
//
// The frame is drawn into an offscreen target and copied to the window, so lastFrame() and
// the screenshot read what was drawn even when the window is hidden. A screenshot run draws
// once, at finish(): its hidden window shows nothing, and drawing changes no game state.
#include <memory>
#include <string>

#include "frontend/audio_out.h"
#include "frontend/gl_render_target.h"
#include "frontend/input_mapper.h"
#include "frontend/pointer_input.h"
#include "frontend/renderer.h"
#include "frontend/ui_renderer.h"
#include "frontend/window.h"
#include "frontend/window_clock.h"
#include "tools/runner.h"

namespace sc::frontend {

struct SessionOptions {
    int msaaSamples = 4;
    double fixedStep = 0;    // > 0: every frame that long (--dt); else measured real time
    std::string screenshot;  // PNG written by finish() (empty: none)
    bool sound = true;
};

class WindowSession : public RunWindow {
public:
    WindowSession(std::unique_ptr<Window> window, SessionOptions options);
    ~WindowSession() override;

    Result<void> attach(App& app) override;
    bool pollEvents(App& app) override;
    double frameDelta() override;
    void present(App& app) override;
    Result<void> finish(App& app) override;

    Window& window() { return *window_; }
    const Renderer& renderer() const { return *renderer_; }
    // The last drawn frame (RGBA rows from the top), read back from the GPU.
    Pixels lastFrame() const;
    bool closed() const { return closed_; }

private:
    void draw(Engine& engine);  // the 3D pass and the UI into the offscreen target
    // The app's screen size and the render target set to the window's drawable size.
    Result<void> fitToWindow(App& app);

    std::unique_ptr<Window> window_;
    SessionOptions options_;
    WindowClock clock_;
    std::unique_ptr<Renderer> renderer_;
    GlRenderTarget target_;
    UiRenderer ui_;
    PointerInput pointer_;
    InputMapper mapper_;
    AudioOut audio_;
    bool audioOpen_ = false;
    bool closed_ = false;
    bool backHeld_ = false;
    std::uint64_t lastPresent_ = 0;
    std::string lastGlErrors_;
};

// Opens the window for a runner run (hidden for --screenshot; the --device profile's screen
// size, else 1280 x 720); the runner's WindowOpener.
Result<std::unique_ptr<RunWindow>> openRunWindow(const RunnerOptions& options);

}  // namespace sc::frontend
