#pragma once
// Where a frame is drawn before it is shown: a multisampled colour + depth framebuffer,
// resolved into a plain one that screenshots read and the window shows. Drawing into our own
// framebuffer (never the window's) keeps screenshots right for hidden or covered windows.
#include <cstdint>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/renderer_textures.h"
#include "platform/services/result.h"

namespace sc::frontend {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)makes the buffers when the size changed. `samples` 0 or 1: no multisampling; when the
    // driver refuses multisampling, falls back to none.
    Result<void> resize(int width, int height, int samples);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Binds the drawing framebuffer and sets the viewport to all of it.
    void bindForDrawing() const;
    // Resolves the drawing into the plain framebuffer (no-op without multisampling).
    void resolve() const;
    // Copies the resolved frame to the window's framebuffer (same size, or scaled).
    void showOnWindow(int windowWidth, int windowHeight) const;
    // The resolved frame as RGBA rows from the top.
    Pixels readPixels() const;

private:
    void release();

    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;  // multisampled (or the plain one)
    GLuint plainFbo_ = 0, plainColor_ = 0, plainDepth_ = 0;
};

}  // namespace sc::frontend
