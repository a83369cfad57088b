#pragma once
// An offscreen framebuffer of a fixed size: a colour texture and, optionally, a depth buffer.
// Tests render into one so the picture does not depend on the window; cameras use one to
// draw into a texture (mirrors, minimaps) or as the source of a post effect.

#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace rq::gfx {

class RenderTarget {
public:
    // Null with a reason in `error` when the driver refuses the framebuffer.
    static std::unique_ptr<RenderTarget> Create(int width, int height, bool withDepth, std::string* error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Framebuffer() const { return fbo_; }
    unsigned ColorTexture() const { return color_; }
    // Binds for drawing and sets the viewport to the whole target.
    void Bind() const;
    // Reads the colour back, bottom row first.
    Image ReadPixels() const;

private:
    RenderTarget() = default;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

// Reads a rectangle of the currently bound read framebuffer (the window when 0 is bound).
Image ReadFramebuffer(unsigned framebuffer, int x, int y, int width, int height);

}  // namespace rq::gfx
