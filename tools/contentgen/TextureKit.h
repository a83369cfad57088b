#pragma once
// Pictures for generated materials: float fields that wrap at their edges, colour ramps, normal
// maps from height, and PNG output. Rows count from the bottom, as texture coordinates do.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace rq::contentgen {

// A grid of floats addressed with wrap-around, so filters and normals tile.
struct Field {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Field() = default;
    Field(int w, int h, float fill = 0.f) : width(w), height(h), values(static_cast<size_t>(w) * h, fill) {}
    float& at(int x, int y) { return values[Index(x, y)]; }
    float at(int x, int y) const { return values[Index(x, y)]; }
    // Fills every cell from (u, v) in [0, 1) at the cell's centre.
    void Fill(const std::function<float(float u, float v)>& f);

private:
    size_t Index(int x, int y) const {
        x %= width;
        y %= height;
        if (x < 0) x += width;
        if (y < 0) y += height;
        return static_cast<size_t>(y) * width + x;
    }
};

// Linear blend of a and b.
Color Mix(Color a, Color b, float t);
float Clamp01(float v);
float SmoothStep(float e0, float e1, float v);

// A picture the size of the field, each pixel from the field's value.
gfx::Image Colourise(const Field& field, const std::function<Color(float value, int x, int y)>& ramp);
// Tangent-space normal map (+Y up, the usual OpenGL convention) from a height field in metres,
// `texelMetres` apart, exaggerated by `strength`.
gfx::Image NormalMap(const Field& height, float texelMetres, float strength = 1.f);

// Writes a PNG, creating nothing but the file; false with a reason.
bool SavePng(const std::string& path, const gfx::Image& image, std::string* error);

}  // namespace rq::contentgen
