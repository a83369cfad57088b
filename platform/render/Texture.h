#pragma once
// A texture: CPU pixels plus the GL object made from them. The GL side is created lazily on
// first use from the render thread and refreshed whenever the pixels were changed, so painting
// tools and generated textures just edit `Pixels()` and the next frame shows it.

#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace rq::gfx {

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

struct SamplerDesc {
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool operator==(const SamplerDesc&) const = default;
};

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, SamplerDesc sampler = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a PNG or JPEG. Null with a reason in `error` on a missing or broken file.
    static std::unique_ptr<Texture> FromFile(const std::string& path, std::string* error, SamplerDesc sampler = {});
    // Wraps a GL texture owned elsewhere (a render target's colour), so widgets and materials
    // can show what a camera drew.
    static std::unique_ptr<Texture> External(unsigned glHandle, int width, int height);

    int Width() const { return external_ ? externalWidth_ : image_.width; }
    int Height() const { return external_ ? externalHeight_ : image_.height; }
    const Image& GetImage() const { return image_; }
    // Mutable pixels; the texture is re-uploaded before it is next drawn.
    Image& Pixels() {
        dirty_ = true;
        return image_;
    }
    void SetPixel(int x, int y, Color c) {
        image_.SetPixel(x, y, c);
        dirty_ = true;
    }
    Color GetPixel(int x, int y) const { return image_.GetPixel(x, y); }
    // Pixels to edit in place when only a part changes; name that part with MarkDirtyRegion.
    Image& PixelsInPlace() { return image_; }
    // Only pixels x..x+w, y..y+h (rows from the bottom) changed: the next upload sends just them.
    void MarkDirtyRegion(int x, int y, int w, int h);
    bool Dirty() const { return dirty_ || !region_.Empty(); }
    // Called when a frame passes without changes: mipmaps left stale by region uploads are rebuilt
    // at the next bind, once, rather than after every stroke of a brush.
    void Settle() { settleMips_ = mipsStale_; }

    const SamplerDesc& Sampler() const { return sampler_; }
    void SetSampler(const SamplerDesc& s);

    // The GL name, uploading first if needed. Needs a current context.
    unsigned Handle();
    // Binds to a texture unit (0-based).
    void Bind(int unit);

private:
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    void Upload();
    void UploadRegion();
    Image image_;
    Region region_;
    bool mipsStale_ = false;
    bool settleMips_ = false;
    SamplerDesc sampler_;
    unsigned handle_ = 0;
    bool dirty_ = true;
    bool samplerDirty_ = true;
    bool external_ = false;
    int uploadedWidth_ = 0, uploadedHeight_ = 0;
    int externalWidth_ = 0, externalHeight_ = 0;
};

}  // namespace rq::gfx
