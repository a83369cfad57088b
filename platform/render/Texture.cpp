/*
 * Keeps a texture's pixels on the CPU and creates or refreshes its GL object when the GL name is
 * asked for. Edits and sampler changes merely raise dirty flags; `Bind` goes through `Handle`,
 * which calls `Upload` when a flag is set or no GL object exists yet. Wrapped external textures
 * bypass that path, so their name is handed back untouched and is not deleted here.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

namespace rq::gfx {

Texture::Texture(Image image, SamplerDesc sampler) : image_(std::move(image)), sampler_(sampler) {}

Texture::~Texture() {
    // A texture that was never uploaded has handle 0 and makes no GL call, so it can die without a
    // context; otherwise the context must be current.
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
    // Equal settings return early because the flag costs a full upload: `Upload` sends the pixels
    // again for a sampler change too, which also builds the mip levels a switch to Trilinear
    // needs.
    if (s == sampler_) return;
    sampler_ = s;
    samplerDirty_ = true;
}

unsigned Texture::Handle() {
    if (!external_ && (dirty_ || samplerDirty_ || handle_ == 0)) Upload();
    return handle_;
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
        // The recorded size starts at 0x0, so the first upload allocates. The white fallback
        // counts as 1x1, so a later 4x4 image does not match and gets new storage.
        uploadedWidth_ = image_.Empty() ? 1 : image_.width;
        uploadedHeight_ = image_.Empty() ? 1 : image_.height;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    }
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (sampler_.filter == TextureFilter::Nearest) minFilter = magFilter = GL_NEAREST;
    // This filter reads the mip levels built above; GL has no mipmap modes for magnification, so
    // that stays linear.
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
