#pragma once
// CPU-side RGBA8 pixels. Row 0 is the bottom row, as texture coordinates count v upwards,
// so pixel (x, y) is what a material samples at ((x + 0.5) / width, (y + 0.5) / height).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace rq::gfx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Color fill = Color::Clear());
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    void FlipRows();
};

// Decodes a PNG or JPEG file (anything stb_image reads). False with a reason on failure.
bool LoadImageFile(const std::string& path, Image* out, std::string* error);
bool LoadImageMemory(const void* data, size_t size, Image* out, std::string* error);
// Writes a PNG; false with a reason when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace rq::gfx
