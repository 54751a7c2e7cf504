#include "frontend/window_session.h"

#include <SDL.h>

#include <algorithm>

#include "frontend/screenshot.h"
#include "platform/app/app.h"
#include "platform/scene/engine.h"
#include "platform/services/device_profile.h"
#include "platform/services/log.h"

namespace sc::frontend {

namespace {

bool isBackKey(const SDL_KeyboardEvent& k) {
    return k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK ||
           k.keysym.scancode == SDL_SCANCODE_AC_BACK;
}

constexpr double kFrameLimit = 1.0 / 60.0;  // without vsync, frames are spaced at least this

}  // namespace

WindowSession::WindowSession(std::unique_ptr<Window> window, SessionOptions options)
    : window_(std::move(window)), options_(std::move(options)), clock_(options_.fixedStep) {}

WindowSession::~WindowSession() {
    if (audioOpen_) audio_.close();
    // GL objects go while the context is still current (the window outlives them).
    ui_.shutdown();
    renderer_.reset();
}

Result<void> WindowSession::fitToWindow(App& app) {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    app.application().setScreenSize(w, h);
    if (auto r = target_.resize(w, h, options_.msaaSamples); !r)
        return Error{"window: " + r.error()};
    return {};
}

Result<void> WindowSession::attach(App& app) {
    renderer_ = std::make_unique<Renderer>(&app.application());
    if (auto r = renderer_->init(); !r) return Error{"window: " + r.error()};
    if (auto r = fitToWindow(app); !r) return r;
    if (!ui_.init(app.application().contentPath()))
        app.log().warning("window: the user interface cannot be drawn (see the message above)");
    mapper_ = InputMapper::load(app.application().contentPath(), &app.log());
    if (options_.sound) {
        audioOpen_ = audio_.open();
        if (!audioOpen_) app.log().warning("window: no sound: " + audio_.error());
    }
    lastPresent_ = SDL_GetPerformanceCounter();
    return {};
}

bool WindowSession::pollEvents(App& app) {
    Engine& engine = app.engine();
    Input& input = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->toggleFullscreen();
                if (isBackKey(e.key) && !e.key.repeat && !backHeld_) {
                    input.pressKey("Escape");
                    backHeld_ = true;
                }
                break;
            case SDL_KEYUP:
                if (isBackKey(e.key) && backHeld_) {
                    input.releaseKey("Escape");
                    backHeld_ = false;
                }
                break;
            default:
                break;
        }
        int ww = 0, wh = 0;
        window_->size(ww, wh);
        // The back key is ours alone: the mapper would press Escape a second time.
        const bool back = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && isBackKey(e.key);
        if (!back) mapper_.handleEvent(e, input);
        pointer_.handleEvent(e, engine, ww, wh);
    }
    // The size is read every frame rather than from resize events, which some systems merge
    // or drop (fullscreen switches, a window resized while hidden).
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    if (w != target_.width() || h != target_.height())
        if (auto r = fitToWindow(app); !r) app.log().error(r.error());
    mapper_.update(input);
    return !closed_;
}

double WindowSession::frameDelta() {
    return clock_.tick(static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(SDL_GetPerformanceFrequency()));
}

void WindowSession::draw(Engine& engine) {
    target_.bindForDrawing();
    renderer_->render(engine, target_.width(), target_.height());
    ui_.draw(engine, target_.width(), target_.height());
    target_.resolve();
}

void WindowSession::present(App& app) {
    // A screenshot run shows nothing and keeps only its last frame: drawing every frame with a
    // software renderer would cost minutes, and drawing never changes the game's state.
    if (!options_.screenshot.empty()) return;
    Engine& engine = app.engine();
    draw(engine);
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    target_.showOnWindow(w, h);
    window_->swap();
    if (audioOpen_) audio_.update(engine);
    // A GL error repeats every frame: say it when it first shows (or changes), not 60 times a
    // second.
    std::string glErrors = takeGlErrors();
    if (!glErrors.empty() && glErrors != lastGlErrors_)
        app.log().error("window: OpenGL: " + glErrors);
    lastGlErrors_ = std::move(glErrors);

    if (!window_->vsyncOn() && options_.fixedStep <= 0) {
        // No vertical blank paces us: leave the rest of the frame to other programs.
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
        if (spent < kFrameLimit) SDL_Delay(static_cast<Uint32>((kFrameLimit - spent) * 1000));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
}

Pixels WindowSession::lastFrame() const {
    return target_.readPixels();
}

Result<void> WindowSession::finish(App& app) {
    if (options_.screenshot.empty()) return {};
    draw(app.engine());  // the scene as it stands after the last frame (also after --frames 0)
    return writePng(options_.screenshot, lastFrame());
}

Result<std::unique_ptr<RunWindow>> openRunWindow(const RunnerOptions& o) {
    WindowOptions w;
    w.hidden = !o.screenshot.empty();
    // A device profile's screen sets the window's size (a phone-shaped window, a smaller shot);
    // a bad file is the runner's to report.
    if (!o.device.empty())
        if (auto device = DeviceProfile::fromFile(o.device); device) {
            w.width = std::clamp(device->screenWidth, 64, 7680);
            w.height = std::clamp(device->screenHeight, 64, 4320);
        }
    auto window = Window::open(w);
    if (!window) return Error{window.error()};
    SessionOptions s;
    s.screenshot = o.screenshot;
    if (o.dtGiven) s.fixedStep = o.dt;
    return std::unique_ptr<RunWindow>(
        std::make_unique<WindowSession>(std::move(window.value()), std::move(s)));
}

}  // namespace sc::frontend
