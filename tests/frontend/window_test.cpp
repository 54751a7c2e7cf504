// The window end to end under a display (xvfb-run with Mesa's software renderer in CTest): the
// scene and the UI in the frame, a mouse click reaching a button, the back key, resizes, closing,
// the shaders within GLSL ES 3.00, the runner's window runs and screenshots. Without a display
// the window cases skip; the fallback to headless is checked everywhere.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "frontend/gl_shader.h"
#include "frontend/renderer_shaders.h"
#include "frontend/window_session.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene_fixture.h"
#include "scratch_folder.h"
#include "test_window.h"
#include "tools/runner.h"

namespace {

using sc::frontend::testing::haveDisplay;

using sc::frontend::Pixels;

// Also the scene's canvas size in UI pixels, as it has no scaler; the positions worked out below
// rest on these numbers.
constexpr int kW = 480, kH = 320;

// A red box straight ahead; a black banner along the top with a white text in its left part;
// a green button in the bottom-right corner.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 0, -5]}, "components": [{"type": "Camera"}]},
  {"name": "Sun", "transform": {"rotation": [30, 20, 0]}, "components": [{"type": "Light"}]},
  {"name": "Box", "transform": {"scale": [1.5, 1.5, 1.5]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": "#FF0000"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Banner", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "sizeDelta": [0, 60]},
      {"type": "Image", "color": "#000000"}],
     "children": [{"name": "Greeting", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [10, -10], "sizeDelta": [180, 40]},
       {"type": "Text", "text": "HELLO", "fontSize": 32, "color": "#FFFFFF",
        "raycastTarget": false}]}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-10, 10], "sizeDelta": [120, 50]},
      {"type": "Image", "color": "#00FF00"}, {"type": "Button"}]}]}
]})";

// Rows count from the top here, unlike the UI's. There is no bounds check, and the pointer lasts
// as long as the frame's pixels do.
const std::uint8_t* px(const Pixels& p, int x, int y) {
    return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
}

// All three channels must be high, so white glyphs count while the red box and the green button do
// not.
bool bright(const std::uint8_t* c) {
    return c[0] > 180 && c[1] > 180 && c[2] > 180;
}

// Bright pixels in a screen rect (UI pixels, origin bottom-left) of a frame (rows from the top).
int brightIn(const Pixels& p, const sc::Rect& r) {
    // UI row y is frame row height - 1 - y: in a frame 320 high, y = 270 is row 49. Parts of the
    // rect outside the frame are skipped, so a rect wholly outside counts 0.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height &&
                bright(px(p, x, p.height - 1 - y)))
                ++n;
    return n;
}

// Drives a real session by hand, one frame at a time. The members are destroyed in reverse order,
// so the session goes before the run whose app it was attached to.
class WindowRun : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can use
    // session_ without a null check.
    void SetUp() override {
        std::string why;
        session_ = sc::frontend::testing::openTestSession(kW, kH, why);
        if (!session_) GTEST_SKIP() << why;
        ASSERT_TRUE(run_.loadScene(kScene));
        auto attached = session_->attach(run_.app());
        ASSERT_TRUE(attached) << attached.error();
    }
    // One frame as the runner runs it; false once the window was closed.
    bool frame() {
        // Events are taken first so that this frame's update sees them, and drawing comes last so
        // that the picture shows the updated state. After a close nothing is updated or drawn.
        if (!session_->pollEvents(run_.app())) return false;
        run_.frames(1);
        session_->present(run_.app());
        return true;
    }
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error. The assertion leaves only this helper, not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void pushMouse(Uint32 type, sc::Vector2 uiPoint) {
        // UI pixels (origin bottom-left) to window points (origin top-left).
        SDL_Event e{};
        e.type = type;
        // Ties the event to the session's own window, as a real click would be.
        e.button.windowID = SDL_GetWindowID(session_->window().sdl());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        int w = 0, h = 0;
        session_->window().size(w, h);
        // Window points and screen pixels can differ on dense displays, hence the scaling by their
        // ratio. Needs a frame to have run, so that the app's screen has the window's size. At 480
        // x 320 with equal sizes, the button's centre (410, 35) becomes (410, 285).
        const sc::Vector2 screen{static_cast<float>(run_.app().application().screenWidth()),
                                 static_cast<float>(run_.app().application().screenHeight())};
        e.button.x = static_cast<int>(uiPoint.x * w / screen.x);
        e.button.y = static_cast<int>(h - uiPoint.y * h / screen.y);
        push(e);
    }
    void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(session_->window().sdl());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Both the key's symbol and its physical code are filled in, as in a real key event, so
        // the test does not depend on which one is read.
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        push(e);
    }

    sc::testing::TestRun run_;
    std::unique_ptr<sc::frontend::WindowSession> session_;
};

TEST_F(WindowRun, TheFrameShowsTheBoxAndTheCanvasWhereTheyAre) {
    ASSERT_TRUE(frame());
    EXPECT_EQ(run_.app().application().screenWidth(), kW) << "the app knows the window's size";
    const Pixels shot = session_->lastFrame();
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);

    // The camera at z = -5 looks along +z at the box on the origin. Lighting changes the red, so
    // the limits ask for clearly red rather than for 255.
    const std::uint8_t* mid = px(shot, kW / 2, kH / 2);
    EXPECT_GT(mid[0], 120);
    EXPECT_LT(mid[1], 60);
    EXPECT_LT(mid[2], 60);

    // The banner covers y 260 to 320, and the text hangs 10 px inside its top-left corner: x 10 to
    // 190, y 270 to 310. Moved right by 250 it spans x 260 to 440, still on black.
    const sc::Rect text = run_.component<sc::Text>("Canvas/Banner/Greeting")->screenRect();
    EXPECT_GT(brightIn(shot, text), 40) << "the text's glyphs are in its rect";
    // The same rect moved right (still on the black banner) and mirrored to the bottom hold
    // none of them.
    EXPECT_EQ(brightIn(shot, {text.x + 250, text.y, text.width, text.height}), 0);
    // y 10 to 50 at the bottom left, clear of the button, which starts at x = 350. A frame
    // delivered upside down would have the glyphs here.
    EXPECT_EQ(brightIn(shot, {text.x, kH - text.yMax(), text.width, text.height}), 0);

    // The rect belongs to the graphic beside the button on the same object. It is (350, 10, 120,
    // 50), so the pixel looked at is column 410, row 320 - 1 - 35 = 284.
    const sc::Rect button = run_.component<sc::Button>("Canvas/Button")
                                ->object()
                                .getComponent<sc::Graphic>()
                                ->screenRect();
    const std::uint8_t* b = px(shot, static_cast<int>(button.x + button.width / 2),
                               kH - 1 - static_cast<int>(button.y + button.height / 2));
    EXPECT_GT(b[1], 150);
    EXPECT_LT(b[0], 80);

    EXPECT_GE(session_->renderer().drawCalls(), 3);  // sky, box, ground
    EXPECT_LE(session_->renderer().drawCalls(), 8);
}

TEST_F(WindowRun, AMouseClickOnTheButtonRunsItsListener) {
    int clicks = 0;
    auto* button = run_.component<sc::Button>("Canvas/Button");
    button->addListener([&] { ++clicks; });
    // One frame first, so that the screen size is known and the layout settled before the rect is
    // read and turned into a click.
    ASSERT_TRUE(frame());
    const sc::Rect r = button->object().getComponent<sc::Graphic>()->screenRect();
    const sc::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};

    // A press and release on the banner, far from the button, clicks nothing.
    pushMouse(SDL_MOUSEBUTTONDOWN, {20, kH - 20.0f});
    pushMouse(SDL_MOUSEBUTTONUP, {20, kH - 20.0f});
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 0);

    // Press and release go into separate frames; sent together, they could not show which of the
    // two runs the listener.
    pushMouse(SDL_MOUSEBUTTONDOWN, centre);
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 0) << "a button clicks on release";
    pushMouse(SDL_MOUSEBUTTONUP, centre);
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 1);
}

// Both keys must arrive as the same Escape, asked for once by key code and once by name.
TEST_F(WindowRun, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    sc::Input& input = run_.engine().input();
    const std::pair<SDL_Keycode, SDL_Scancode> keys[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                                                         {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}};
    for (auto [sym, code] : keys) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        pushKey(SDL_KEYDOWN, sym, code);
        // Polled without frame(), so that the input is read between the events' arrival and the
        // update that uses them.
        ASSERT_TRUE(session_->pollEvents(run_.app()));
        EXPECT_TRUE(input.keyDown(sc::KeyCode::Escape));
        // Ends the frame of the press before the release is sent, so that the two are seen in
        // different frames. The one at the end of the loop does the same before the next key is
        // pressed.
        run_.frames(1);
        pushKey(SDL_KEYUP, sym, code);
        ASSERT_TRUE(session_->pollEvents(run_.app()));
        EXPECT_TRUE(input.keyUp("Escape"));
        EXPECT_FALSE(input.key("Escape"));
        run_.frames(1);
    }
}

TEST_F(WindowRun, AResizeReachesTheAppsScreenAndTheFrame) {
    ASSERT_TRUE(frame());
    // SDL reports the new size through its event queue, so the app learns of it in the next
    // frame's poll.
    SDL_SetWindowSize(session_->window().sdl(), 400, 300);
    ASSERT_TRUE(frame());
    EXPECT_EQ(run_.app().application().screenWidth(), 400);
    EXPECT_EQ(run_.app().application().screenHeight(), 300);
    // The app had the new size by the end of the last frame; this one runs with it from the start,
    // and its picture is the one checked. (200, 150) is the middle of 400 x 300.
    ASSERT_TRUE(frame());
    const Pixels shot = session_->lastFrame();
    EXPECT_EQ(shot.width, 400);
    EXPECT_EQ(shot.height, 300);
    const std::uint8_t* mid = px(shot, 200, 150);
    EXPECT_GT(mid[0], 120) << "the box is still in the middle";
    EXPECT_LT(mid[1], 60);
}

// The close event carries the window's id. The poll inside frame() sees it and returns false, and
// the session remembers it in closed().
TEST_F(WindowRun, ClosingTheWindowEndsTheLoop) {
    ASSERT_TRUE(frame());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(session_->window().sdl());
    push(e);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(session_->closed());
}

// Compiles the shader pairs again with the ES header, using the GL context of the fixture's
// session. A pair added to the renderer is checked only once it is listed here too.
TEST_F(WindowRun, TheShadersStayWithinGlslEs300) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    bool es3 = false;
    for (GLint i = 0; i < count; ++i) {
        // Extensions are asked for one at a time by index, as core profiles have no single string
        // with all of them. The call can return null, hence the check before the comparison.
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (name && std::string(name) == "GL_ARB_ES3_compatibility") es3 = true;
    }
    if (!es3) GTEST_SKIP() << "the driver cannot compile GLSL ES 3.00";
    namespace sh = sc::frontend::shaders;
    const std::tuple<const char*, const char*, const char*> pairs[] = {
        {"scene", sh::kSceneVertex, sh::kSceneFragment},
        {"shadow", sh::kShadowVertex, sh::kShadowFragment},
        {"sky", sh::kSkyVertex, sh::kSkyFragment},
        {"color", sh::kColorVertex, sh::kColorFragment}};
    for (auto [name, vs, fs] : pairs) {
        sc::frontend::GlShader shader;
        auto built = shader.build(name, vs, fs, sc::frontend::kEsShaderHeader);
        EXPECT_TRUE(built) << built.error();
    }
}

// --- the command line -------------------------------------------------------------------------

struct CommandResult {
    // What the process would have returned to the shell; the tests expect 0 for a finished run and
    // 2 for a refused one.
    int code;
    std::string out, err;
};

CommandResult runSitecrew(std::vector<std::string> args) {
    // The runner opens windows through this hook, so it has to be set before the command line
    // runs. It stays set afterwards.
    sc::setWindowRunner(&sc::frontend::openRunWindow);
    // The first entry stands for the program's name. The others point into args, which is this
    // function's own copy and outlives the call.
    std::vector<const char*> argv{"sitecrew"};
    for (auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = sc::runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

using sc::frontend::testing::Scratch;

// The last line of a trace file: the run's summary.
nlohmann::json lastTraceEntry(const std::filesystem::path& file) {
    std::ifstream trace(file);
    std::string line, last;
    while (std::getline(trace, line))
        last = line;
    // A missing or empty file leaves the text empty and parse throws, which fails the calling
    // test.
    return nlohmann::json::parse(last);
}

const std::string kContent = std::string(SITECREW_SOURCE_DIR) + "/tests/frontend/data";

// Takes the display away for one test and gives it back after.
class NoDisplay {
public:
    // SDL_VIDEODRIVER goes as well, since it can name a driver that needs no display, and a window
    // would then open after all.
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* v = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, apart from one set to an empty text.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        // Variables that were not set before stay unset.
        for (auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowCommand, WithoutADisplayTheRunGoesHeadlessButAScreenshotFails) {
    // Declared first, so the display is gone for all three runs and comes back only when the test
    // ends.
    NoDisplay none;
    const Scratch dir("nodisplay");
    CommandResult r = runSitecrew({"--content", kContent, "--data-dir", (dir / "data").string(),
                                   "--frames", "3", "--dump", (dir / "dump.json").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("running headless"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "dump.json"));

    CommandResult shot =
        runSitecrew({"--content", kContent, "--data-dir", (dir / "data").string(), "--frames", "3",
                     "--screenshot", (dir / "shot.png").string()});
    // Without a window there are no pixels to save, so the run is refused instead of going
    // headless and leaving the picture out.
    EXPECT_EQ(shot.code, 2);
    EXPECT_NE(shot.err.find("--screenshot"), std::string::npos) << shot.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));

    // Asking for both at once is refused with the same code.
    CommandResult both = runSitecrew({"--headless", "--content", kContent, "--frames", "1",
                                      "--screenshot", (dir / "shot.png").string()});
    EXPECT_EQ(both.code, 2);
}

TEST(WindowCommand, AScreenshotRunWritesTheLastFrameAndTheRunnerFlagsStillHold) {
    if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under xvfb-run)";
    const Scratch dir("shot");
    const auto png = dir / "yard.png";
    CommandResult r = runSitecrew(
        {"--content", kContent, "--data-dir", (dir / "data").string(), "--frames", "4", "--dt",
         "0.05", "--screenshot", png.string(), "--dump", (dir / "dump.json").string(), "--trace",
         (dir / "trace.jsonl").string(), "--watch", "Canvas/Play Button/Label"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("running headless"), std::string::npos) << r.out;
    int w = 0, h = 0, n = 0;
    stbi_uc* img = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    // The window's size when the command line gives none.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    stbi_image_free(img);

    std::ifstream in(dir / "dump.json");
    const auto dump = nlohmann::json::parse(in);
    // Searched as text, so the check holds wherever in the dump the label is placed.
    const std::string text = dump.dump();
    EXPECT_NE(text.find("PLAY"), std::string::npos) << "the watched label is in the dump";
    const auto end = lastTraceEntry(dir / "trace.jsonl");
    EXPECT_EQ(end["event"], "run_end");
    // Four frames of 0.05 s make the 0.2 s below; measured time would hardly ever match that
    // closely.
    EXPECT_EQ(end["frames"], 4);
    EXPECT_NEAR(end["realtime"].get<double>(), 0.2, 1e-6) << "--dt steps the window too";
}

TEST(WindowCommand, WithoutDtTheWindowRunsOnRealTimeAndFramesZeroStillGivesAShot) {
    if (!haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under xvfb-run)";
    const Scratch dir("realtime");
    CommandResult timed =
        runSitecrew({"--content", kContent, "--data-dir", (dir / "data").string(), "--seconds",
                     "0.1", "--trace", (dir / "trace.jsonl").string()});
    ASSERT_EQ(timed.code, 0) << timed.out << timed.err;
    const auto end = lastTraceEntry(dir / "trace.jsonl");
    // How many frames fit into 0.1 s depends on the machine, so only a lower limit is checked. The
    // time may fall short by rounding alone.
    EXPECT_GE(end["frames"].get<int>(), 1);
    EXPECT_GE(end["realtime"].get<double>(), 0.1 - 1e-9) << "the run lasts its seconds";

    // No frame is run, yet the file must hold an image that decodes.
    const auto png = dir / "first.png";
    CommandResult none = runSitecrew({"--content", kContent, "--data-dir", (dir / "data").string(),
                                      "--frames", "0", "--screenshot", png.string()});
    ASSERT_EQ(none.code, 0) << none.err;
    int w = 0, h = 0, n = 0;
    stbi_uc* img = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr) << "the loaded scene is drawn once for the shot";
    stbi_image_free(img);
}

}  // namespace
