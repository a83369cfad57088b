/*
 * Turns functions into pictures. Fill samples a function into a Field, Colourise maps its values
 * to colours or NormalMap encodes its slopes, and SavePng hands the image to the PNG writer. The
 * blend helpers keep no state.
 */
#include "tools/contentgen/TextureKit.h"

#include <algorithm>
#include <cmath>

namespace rq::contentgen {

void Field::Fill(const std::function<float(float u, float v)>& f) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            at(x, y) = f((x + 0.5f) / width, (y + 0.5f) / height);
        }
    }
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The edges must differ, as their gap is the divisor. Swapped edges give a falling ramp: e0 = 1,
// e1 = 0, v = 0.25 makes t 0.75.
float SmoothStep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

gfx::Image Colourise(const Field& field, const std::function<Color(float value, int x, int y)>& ramp) {
    gfx::Image image(field.width, field.height);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) image.SetPixel(x, y, ramp(field.at(x, y), x, y));
    }
    return image;
}

gfx::Image NormalMap(const Field& height, float texelMetres, float strength) {
    gfx::Image image(height.width, height.height);
    for (int y = 0; y < height.height; ++y) {
        for (int x = 0; x < height.width; ++x) {
            // Slope between the two neighbours, which wrap at the borders so that the map tiles.
            // With texels of 0.001 m and strength 1, a rise of 0.002 m is slope 1 and stores red
            // as about 0.146.
            const float dx = (height.at(x + 1, y) - height.at(x - 1, y)) / (2.f * texelMetres) * strength;
            const float dy = (height.at(x, y + 1) - height.at(x, y - 1)) / (2.f * texelMetres) * strength;
            Vector3 n = glm::normalize(Vector3(-dx, -dy, 1.f));
            image.SetPixel(x, y, Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1.f));
        }
    }
    return image;
}

bool SavePng(const std::string& path, const gfx::Image& image, std::string* error) {
    return gfx::WritePng(path, image, error);
}

}  // namespace rq::contentgen
