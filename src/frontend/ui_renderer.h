#pragma once
// Draws every canvas of the loaded scenes over the 3D scene: images (colour, sprite, fill),
// texts (rich-text runs, size, alignment, wrapping), button looks (pressed and disabled tints of
// a selectable's target graphic) and canvas-group alpha, in the hit test's order (canvas.h), so
// what is drawn on top is what the pointer hits.
//
// It draws through Dear ImGui's background draw list and its OpenGL3 backend, in a private ImGui
// context (no ImGui windows, no ImGui input; the caller's own ImGui context, if any, is left
// current). It only uses what OpenGL ES 3.0 also offers.
//
// Needs a current GL context for init(), draw() and shutdown().
//
// GL state: draw() changes nothing that outlives the call. The ImGui backend sets blending
// (src alpha, one minus src alpha), turns off culling, depth and stencil tests, turns on the
// scissor test, sets the viewport to the framebuffer and binds its program, vertex array,
// buffers and textures, and restores all of them before it returns. Textures (the font atlas,
// sprites) stay allocated until shutdown().
//
// Sprites: an Image's sprite is the app's image resource of that name (resources/<name>.png,
// or the name as given when it has an extension, never outside the resources folder), read
// once; a missing or unreadable one draws as a plain colour with one warning in the engine's log
// per name. Fonts: DejaVu Sans (regular, bold, oblique, bold
// oblique) from content/fonts/ or the system's DejaVu folder; without them, ImGui's built-in
// font (one message). A Text's `font` name is not used: every label draws in DejaVu Sans.
// Sliced and tiled images draw stretched like simple ones (sprites carry no border data).
#include <filesystem>
#include <memory>

namespace sc {
class Engine;
}

namespace sc::frontend {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the font atlas and the GL objects. False (with a message on stderr) when the GL
    // side cannot start; draw() then does nothing.
    bool init(const std::filesystem::path& contentDir);
    // Draws the canvases onto the current framebuffer of that size. The UI's pixels are the
    // engine's screen (uiScreenSize: the Application's screen size, which the window keeps equal
    // to its size); they are stretched onto the framebuffer, so high-DPI drawables work.
    void draw(sc::Engine& engine, int fbWidth, int fbHeight);
    // Frees the GL objects and the ImGui context. Also done by the destructor (which then needs
    // the context still current); safe to call twice.
    void shutdown();

    bool ready() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc::frontend
