// The UI drawn by GL into a hidden window: needs a display (xvfb-run), skips without one.
#include "frontend/ui_renderer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/window.h"
#include "platform/services/application.h"
#include "scene_fixture.h"
#include "ui_scene.h"

namespace {

using namespace sc::frontend::testing;

constexpr int kW = 320, kH = 240;

class GlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        sc::frontend::WindowOptions o;
        o.title = "ui test";
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        auto window = sc::frontend::Window::open(o);
        if (!window) GTEST_SKIP() << window.error();
        window_ = std::move(window.value());
        run_.app().application().setScreenSize(kW, kH);
    }
    void TearDown() override {
        ui_.shutdown();  // while the window's GL context is still there
        window_.reset();
    }

    // Clears to black, draws the UI, reads the frame back (rows from the bottom).
    std::vector<unsigned char> drawFrame() {
        glViewport(0, 0, kW, kH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_.draw(run_.engine(), kW, kH);
        std::vector<unsigned char> px(kW * kH * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static const unsigned char* at(const std::vector<unsigned char>& px, int x, int y) {
        return &px[(static_cast<std::size_t>(y) * kW + x) * 4];
    }

    std::unique_ptr<sc::frontend::Window> window_;
    sc::testing::TestRun run_;
    sc::frontend::UiRenderer ui_;
};

TEST_F(GlWindow, DrawsBoxesTextAndFillWhereTheLayoutPutsThem) {
    ASSERT_TRUE(ui_.init(SITECREW_SOURCE_DIR "/content"));
    ASSERT_TRUE(run_.loadScene(scene(
        {canvas("Canvas",
                {object("Red", {box(10, 10, 100, 50), image("#FF0000")}),
                 object("Half", {box(150, 10, 100, 50), filled("#00FF00", "Horizontal", 0, 0.5f)}),
                 object("Label", {box(10, 120, 300, 100),
                                  text("<color=#FFFF00>HELLO</color> world", 40)})})})));
    const auto px = drawFrame();
    // The red box, bottom-left origin as the UI has it.
    EXPECT_EQ(at(px, 60, 35)[0], 255);
    EXPECT_EQ(at(px, 60, 35)[1], 0);
    EXPECT_EQ(at(px, 5, 5)[0], 0);
    // The green fill covers the left half only.
    EXPECT_EQ(at(px, 170, 35)[1], 255);
    EXPECT_EQ(at(px, 230, 35)[1], 0);
    // Text pixels inside the label's rect: yellow ones from the tag, white ones after it.
    int yellow = 0, white = 0;
    for (int y = 120; y < 220; ++y)
        for (int x = 10; x < 310; ++x) {
            const unsigned char* p = at(px, x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] < 60) ++yellow;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(white, 50);
}

TEST_F(GlWindow, MissingSpriteDrawsItsColourAndWarnsOnce) {
    ASSERT_TRUE(ui_.init(SITECREW_SOURCE_DIR "/content"));
    auto img = image("#0000FF");
    img["sprite"] = "NoSuchSprite";
    ASSERT_TRUE(
        run_.loadScene(scene({canvas("Canvas", {object("Pic", {box(0, 0, 50, 50), img})})})));
    drawFrame();
    const auto px = drawFrame();
    EXPECT_EQ(at(px, 25, 25)[2], 255);
    int warnings = 0;
    for (const auto& line : run_.log().lines())
        if (line.text.find("NoSuchSprite") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(GlWindow, LeavesTheCallersGlStateAsItFoundIt) {
    ASSERT_TRUE(ui_.init(SITECREW_SOURCE_DIR "/content"));
    ASSERT_TRUE(run_.loadScene(
        scene({canvas("Canvas", {object("Red", {box(10, 10, 100, 50), image("#FF0000")})})})));
    glEnable(GL_DEPTH_TEST);
    glViewport(1, 2, 100, 100);
    drawFrame();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(viewport[2], kW);  // drawFrame set it; the renderer restored that
}

}  // namespace
