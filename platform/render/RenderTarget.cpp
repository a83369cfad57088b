/*
 * Allocates an offscreen framebuffer with an RGBA8 colour texture and an optional depth-stencil
 * renderbuffer, and copies pixels back to the CPU. Create builds and checks the GL objects, the
 * target owns them until its destructor runs, and ReadPixels passes its framebuffer to the free
 * ReadFramebuffer. All of it needs a current GL context, the destructor included.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

namespace rq::gfx {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, bool withDepth, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "render target size must be positive";
        return nullptr;
    }
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = width;
    t->height_ = height;
    glGenTextures(1, &t->color_);
    glBindTexture(GL_TEXTURE_2D, t->color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t->depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
    }
    // The check looks at the framebuffer bound above, so it must run before 0 is bound again. On
    // failure the unique_ptr destroys the half-built target, and its destructor frees whichever
    // names were generated.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return t;
}

RenderTarget::~RenderTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

Image RenderTarget::ReadPixels() const { return ReadFramebuffer(fbo_, 0, 0, width_, height_); }

Image ReadFramebuffer(unsigned framebuffer, int x, int y, int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    // This stays bound for reading afterwards; the draw binding is untouched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // An alignment of 1 rules out row padding whatever was set before; with 8, a row of 3 pixels
    // would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

}  // namespace rq::gfx
