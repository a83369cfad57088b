#pragma once
// The game's generated surface pictures: a colour picture and a normal map per material, all
// tiling. The material files under content/materials/ point at them.

#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace rq::contentgen {

struct MaterialPictures {
    std::string name;   // file stem: <name>.png and <name>_n.png
    gfx::Image colour;  // sRGB colour, alpha 1 unless the material cuts out
    gfx::Image normal;  // tangent space
};

// Names of every material recipe, in writing order.
std::vector<std::string> MaterialNames();
// Renders one recipe at `size` pixels square; false for an unknown name.
bool RenderMaterial(const std::string& name, int size, MaterialPictures* out);

}  // namespace rq::contentgen
