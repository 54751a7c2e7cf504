/*
 * Keeps an off-screen frame in GL renderbuffers and copies it to the window or into memory. A
 * frame goes through bindForDrawing(), then resolve(), then showOnWindow() or readPixels(), and
 * resize() has to succeed before that. Both readers take the plain framebuffer, so with
 * multisampling they see the new drawing only after resolve(); without it drawFbo_ is 0 and the
 * drawing lands in the plain one directly. All of it, cleanup included, works on the current GL
 * context.
 */
#include "frontend/gl_render_target.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace sc::frontend {

namespace {

// Checks whichever framebuffer is bound to GL_FRAMEBUFFER, so the caller binds the one it means
// first. `what` only words the message.
Result<void> complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return {};
    return Error{std::string("the ") + what + " framebuffer is incomplete (status 0x" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%x", status);
        return std::string(buf);
    }() + ")"};
}

}  // namespace

GlRenderTarget::~GlRenderTarget() {
    release();
}

// Zero names are skipped and every name is zeroed afterwards, so a second call does nothing and a
// target that never got buffers makes no GL call.
void GlRenderTarget::release() {
    const GLuint fbos[] = {drawFbo_, plainFbo_};
    const GLuint rbs[] = {drawColor_, drawDepth_, plainColor_, plainDepth_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    drawFbo_ = drawColor_ = drawDepth_ = plainFbo_ = plainColor_ = plainDepth_ = 0;
    width_ = height_ = 0;
}

Result<void> GlRenderTarget::resize(int width, int height, int samples) {
    // A side of 0 or less becomes 1, so the storage is never empty: resize(0, 720, 4) makes a 1 x
    // 720 frame.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // Done before the comparison below, so that 0 and 1 count as the same request.
    if (samples < 2) samples = 0;
    if (width == width_ && height == height_ && samples == samples_ && plainFbo_) return {};
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    // The plain buffers come first because every path needs them, even when multisampling falls
    // away later.
    glGenFramebuffers(1, &plainFbo_);
    glGenRenderbuffers(1, &plainColor_);
    glGenRenderbuffers(1, &plainDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, plainColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, plainDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, plainFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, plainColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              plainDepth_);
    // Failure leaves the target empty with width 0, which makes the next resize() start afresh.
    if (auto r = complete("frame"); !r) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return r;
    }

    if (samples_ > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A request for 8 where the driver allows 4 becomes 4; a limit below 2 means no
        // multisampling.
        if (samples_ > maxSamples) samples_ = maxSamples >= 2 ? maxSamples : 0;
    }
    if (samples_ > 0) {
        glGenFramebuffers(1, &drawFbo_);
        glGenRenderbuffers(1, &drawColor_);
        glGenRenderbuffers(1, &drawDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  drawColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  drawDepth_);
        if (!complete("multisampled")) {
            // Drop multisampling rather than fail: the plain framebuffer is enough.
            glDeleteFramebuffers(1, &drawFbo_);
            glDeleteRenderbuffers(1, &drawColor_);
            glDeleteRenderbuffers(1, &drawDepth_);
            // With drawFbo_ at 0, bindForDrawing() picks the plain framebuffer and resolve()
            // returns at once.
            drawFbo_ = drawColor_ = drawDepth_ = 0;
            samples_ = 0;
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return {};
}

void GlRenderTarget::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_ ? drawFbo_ : plainFbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::resolve() const {
    if (!drawFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plainFbo_);
    // Resolving samples needs equal rectangles on both sides. Only colour is copied; the plain
    // depth buffer does not receive the drawing's depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::showOnWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plainFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = windowWidth == width_ && windowHeight == height_;
    // The whole frame is stretched over the whole window without keeping its proportions;
    // smoothing is used only when the sizes differ.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Pixels GlRenderTarget::readPixels() const {
    Pixels p;
    p.width = width_;
    p.height = height_;
    // Without buffers both sizes are 0, so the early return below hands back an empty image.
    p.rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    if (!plainFbo_) return p;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plainFbo_);
    // Rows must follow each other without padding: at alignment 8, a 3 pixel row of 12 bytes would
    // take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads rows from the bottom; images store them from the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = p.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = p.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        p.rgba[i] = 255;  // a frame is opaque whatever alpha the UI left behind
    return p;
}

}  // namespace sc::frontend
