/*
 * Keeps a GL texture in step with pixels held on the CPU. Edits only set flags or widen a dirty
 * rectangle; the GL work waits for `Handle()`, which `Bind()` goes through. There a full upload
 * takes precedence over a rectangle, and a rectangle over rebuilding stale mipmaps. Wrapped
 * external textures skip all of this and just return their name.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace rq::gfx {

Texture::Texture(Image image, SamplerDesc sampler) : image_(std::move(image)), sampler_(sampler) {}

Texture::~Texture() {
    // An external name belongs to whoever created it, so it is not deleted here.
    if (handle_ && !external_) glDeleteTextures(1, &handle_);
}

std::unique_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error, SamplerDesc sampler) {
    Image image;
    if (!LoadImageFile(path, &image, error)) return nullptr;
    return std::make_unique<Texture>(std::move(image), sampler);
}

std::unique_ptr<Texture> Texture::External(unsigned glHandle, int width, int height) {
    auto t = std::make_unique<Texture>();
    t->external_ = true;
    t->handle_ = glHandle;
    t->externalWidth_ = width;
    t->externalHeight_ = height;
    t->dirty_ = false;
    t->samplerDirty_ = false;
    return t;
}

void Texture::SetSampler(const SamplerDesc& s) {
    if (s == sampler_) return;
    sampler_ = s;
    samplerDirty_ = true;
}

void Texture::MarkDirtyRegion(int x, int y, int w, int h) {
    // Both ends are clamped separately: x = -2 with w = 5 leaves columns 0..2. A region wholly
    // outside comes out empty and is dropped.
    const Region r{std::max(x, 0), std::max(y, 0), std::min(x + w, image_.width), std::min(y + h, image_.height)};
    if (r.Empty()) return;
    if (region_.Empty()) {
        region_ = r;
    } else {
        // Grows to the box around both regions. Pixels in between are sent as well, which does no
        // harm because `image_` holds their current values.
        region_ = {std::min(region_.x0, r.x0), std::min(region_.y0, r.y0), std::max(region_.x1, r.x1),
                   std::max(region_.y1, r.y1)};
    }
}

unsigned Texture::Handle() {
    if (external_) return handle_;
    // A full upload also covers any pending region and clears it, so it is tested first.
    if (dirty_ || samplerDirty_ || handle_ == 0) {
        Upload();
    } else if (!region_.Empty()) {
        UploadRegion();
    } else if (settleMips_) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        glGenerateMipmap(GL_TEXTURE_2D);
        mipsStale_ = settleMips_ = false;
    }
    return handle_;
}

void Texture::UploadRegion() {
    // A stamp's worth of pixels; rebuilding the whole mip chain would cost more than the stamp.
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source pointer starts inside the image, so GL must step by whole image rows, not by the
    // region's width. It goes back to 0 below because other uploads expect tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image_.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region_.x0, region_.y0, region_.x1 - region_.x0, region_.y1 - region_.y0, GL_RGBA,
                    GL_UNSIGNED_BYTE, image_.At(region_.x0, region_.y0));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    region_ = {};
    mipsStale_ = sampler_.filter == TextureFilter::Trilinear;
    // Cancels a rebuild already asked for, so mipmaps wait for the next `Settle()` while painting
    // goes on.
    settleMips_ = false;
}

void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);  // first: an upload binds to the active unit
    glBindTexture(GL_TEXTURE_2D, Handle());
}

void Texture::Upload() {
    if (handle_ == 0) glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    bool mips = sampler_.filter == TextureFilter::Trilinear;
    if (dirty_ || samplerDirty_) {
        if (image_.Empty()) {
            // An empty texture samples as opaque white, like a material with no texture.
            const std::uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        } else {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Same size as before (a painted or regenerated texture): refill instead of reallocating.
            if (image_.width == uploadedWidth_ && image_.height == uploadedHeight_) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image_.width, image_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                image_.pixels.data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             image_.pixels.data());
            }
        }
        uploadedWidth_ = image_.Empty() ? 1 : image_.width;
        uploadedHeight_ = image_.Empty() ? 1 : image_.height;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        region_ = {};
        mipsStale_ = settleMips_ = false;
    }
    // GL's default minifying filter needs mipmaps, and a texture without them would be incomplete,
    // so the filter is set in every case.
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (sampler_.filter == TextureFilter::Nearest) minFilter = magFilter = GL_NEAREST;
    if (mips) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    GLint wrap = sampler_.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
    samplerDirty_ = false;
}

}  // namespace rq::gfx
