/*
 * Loads, edits and saves RGBA pixels by way of the stb libraries. Both loaders ask stb for four
 * channels and pass the result to FromStb, which copies it, frees stb's buffer and turns the rows
 * over. WritePng turns a copy back, so the caller's image stays bottom row first.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rq::gfx {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128. Clamping first
// keeps the value within a byte.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); }

// Takes over stb's buffer and frees it once copied. A null buffer means decoding failed, and then
// the output image is left alone.
bool FromStb(stbi_uc* data, int w, int h, Image* out, std::string* error, const std::string& what) {
    if (!data) {
        if (error) *error = what + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable image");
        return false;
    }
    out->width = w;
    out->height = h;
    out->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    out->FlipRows();  // files list the top row first
    return true;
}

}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) { Fill(fill); }

Color Image::GetPixel(int x, int y) const {
    // A position off the image reads the nearest edge pixel (x = -3 reads column 0), whereas
    // SetPixel ignores it.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = At(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::Fill(Color c) {
    const std::uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::copy(v, v + 4, pixels.begin() + i);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * 4;
    // Stops at half the height, or the rows would be swapped back again. With 5 rows, 0 and 4
    // swap, 1 and 3 swap, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride,
                         pixels.begin() + (height - 1 - y) * stride);
    }
}

bool LoadImageFile(const std::string& path, Image* out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n only receives the file's own channel
    // count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return FromStb(data, w, h, out, error, "cannot read image '" + path + "'");
}

bool LoadImageMemory(const void* data, size_t size, Image* out, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &n, 4);
    return FromStb(pixels, w, h, out, error, "cannot decode image");
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    if (image.Empty()) {
        if (error) *error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    Image flipped = image;  // PNG rows go top first
    flipped.FlipRows();
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.pixels.data(), image.width * 4)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace rq::gfx
