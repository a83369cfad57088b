#pragma once
// Built-in shapes, centred on the origin unless said otherwise, with normals, uvs and tangents.

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace rq::gfx {

MeshData MakeBox(Vector3 size = Vec3::one);
// A UV sphere: `segments` around the Y axis, `rings` from pole to pole.
MeshData MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, with flat caps.
MeshData MakeCylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
// Along Y; `height` is the total length including both hemispheres.
MeshData MakeCapsule(float radius = 0.5f, float height = 2.f, int segments = 24, int ringsPerCap = 8);
// In the XZ plane facing +Y, split into a grid of quads.
MeshData MakePlane(float width = 10.f, float depth = 10.f, int divisionsX = 1, int divisionsZ = 1);
// In the XY plane facing -Z (towards a camera that looks along +Z).
MeshData MakeQuad(float width = 1.f, float height = 1.f);
// A box whose edges and corners are rounded with `radius`, `segments` steps per quarter circle.
MeshData MakeRoundedBox(Vector3 size = Vec3::one, float radius = 0.1f, int segments = 4);
// A height field: `heights` is columns * rows values (row-major, rows along +Z), scaled by size.y;
// the grid covers [0, size.x] x [0, size.z] starting at the origin.
MeshData MakeTerrain(const std::vector<float>& heights, int columns, int rows, Vector3 size);
// A built-in shape by its asset name ("box", "sphere", "cylinder", "capsule", "plane", "quad",
// "roundedbox") at its standard size; false when the name is unknown.
bool MakePrimitive(const std::string& name, MeshData* out);

// A cheaper version of a built-in shape, used while the shape's bounding sphere has a radius of
// fewer than `belowPixels` on screen. Chosen so the outline moves by well under a pixel.
struct PrimitiveLod {
    MeshData data;
    float belowPixels = 0.f;
};
// The cheaper versions of a built-in shape, most detailed first; empty for shapes that are
// already as cheap as they get (box, plane, quad) and for unknown names.
std::vector<PrimitiveLod> MakePrimitiveLods(const std::string& name);

}  // namespace rq::gfx
