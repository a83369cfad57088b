#pragma once
// One cheap model of a thing made of many parts (a fitted car), drawn from afar instead of its
// parts. Every part's triangles go into the thing's own frame, sorted into a few sub-meshes so
// the far thing costs one to three draw calls whatever it is fitted with:
//   kPaintSlot  the paint material given, with the parts' own texture coordinates (a livery shows);
//   kFlatSlot   every other opaque or see-through material, as one material that reads each
//               part's colour (its colour times its picture's mean) from a small palette picture;
//   cut-outs    one sub-mesh per cut-out material, drawn with it (a sticker keeps its picture);
//   last        the paint and flat parts together, thinned further, for the shadow map (one depth draw).
// Glowing (additive) and particle materials are left out: far away they are lamps and sparks.
// The triangles are thinned to the detail a far view can show (vertex clustering).

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace rq {

struct FarPiece {
    const gfx::MeshData* mesh = nullptr;               // as drawn near by
    const gfx::MeshData* cheap = nullptr;              // its cheapest stand-in (or the same mesh)
    Matrix4 toModel{1.f};                              // from the piece's frame into the model's
    std::vector<std::shared_ptr<Material>> materials;  // one per sub-mesh; the last serves the rest
};

struct FarModel {
    static constexpr int kPaintSlot = 0;
    static constexpr int kFlatSlot = 1;
    gfx::MeshData mesh;   // the pieces' own triangles
    gfx::MeshData cheap;  // the same sub-meshes from the pieces' cheapest stand-ins
    // One per sub-mesh but the last (the shadow map's): the paint (null when none was given),
    // the flat palette material, then the cut-out materials.
    std::vector<std::shared_ptr<Material>> materials;
    int ShadowSlot() const { return static_cast<int>(materials.size()); }
    bool Empty() const { return mesh.indices.empty(); }
};

// `cell`: the detail kept, in metres (vertices closer than that merge); 0 keeps every triangle.
// The cheap stand-in keeps half of that detail.
FarModel BuildFarModel(const std::vector<FarPiece>& pieces, const std::shared_ptr<Material>& paint, float cell);

// The one colour a material shows from afar: its "_Color" (or "_TintColor") times the mean of
// its "_MainTex" picture when that has pixels; opaque.
Color FlatColorOf(const Material& material);

}  // namespace rq
