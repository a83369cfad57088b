#pragma once
// A thin slab for painting tests: a 2 x 2 front face at z = 0 looking towards -z, mapped to the
// left half of the texture, and a back face at z = 0.2 looking towards +z on the right half.
// The UV islands do not overlap, as a body's unwrap would not.

#include "platform/engine/World.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/AssetBridge.h"
#include "platform/texpaint/TexturePainter.h"

namespace rq::texpaint::testing {

inline gfx::MeshData SlabMesh() {
    gfx::MeshData m;
    // Front: seen from -z, x right and y up; clockwise from the front.
    m.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    m.uvs = {{0.f, 0.f}, {0.f, 1.f}, {0.5f, 1.f}, {0.5f, 0.f}};
    // Back, seen from +z: x runs the other way.
    m.positions.insert(m.positions.end(), {{1, -1, 0.2f}, {1, 1, 0.2f}, {-1, 1, 0.2f}, {-1, -1, 0.2f}});
    m.uvs.insert(m.uvs.end(), {{0.5f, 0.f}, {0.5f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
    m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    return m;
}

struct PaintFixture {
    World world;
    Object* body = nullptr;
    std::shared_ptr<Texture> clean;  // stands for a texture loaded from a file
    std::shared_ptr<Texture> decal;

    explicit PaintFixture(int textureSize = 64, int decalSize = 16) {
        RegisterTexPaintComponents(world.types());
        body = &world.CreateObject("Body");
        auto mesh = std::make_shared<Mesh>();
        gfx::AttachMeshData(*mesh, SlabMesh());
        body->AddComponent<MeshFilter>()->mesh = mesh;
        auto material = std::make_shared<Material>();
        clean = Texture::Create(textureSize, textureSize, Color(0.2f, 0.2f, 0.2f, 1.f));
        clean->path = "textures/body.png";
        material->SetTexture("_MainTex", clean);
        body->AddComponent<MeshRenderer>()->sharedMaterials = {material};
        decal = Texture::Create(decalSize, decalSize, Color::White());
    }
    Renderer& renderer() { return *body->GetComponent<Renderer>(); }
    std::shared_ptr<Texture> Shown(const std::string& property = "_MainTex") {
        return renderer().sharedMaterial()->GetTexture(property);
    }
    // Front face point (x, y) in -1..1 to its texel in the shown texture (rows from the top).
    Color FrontTexel(float x, float y, const std::string& property = "_MainTex") {
        auto t = Shown(property);
        const int tx = static_cast<int>((x + 1.f) * 0.25f * static_cast<float>(t->width));
        const int ty = static_cast<int>((1.f - (y + 1.f) * 0.5f) * static_cast<float>(t->height));
        return t->GetPixel(tx, ty);
    }
    // A spot in front of the body looking at it.
    PaintOutcome StampAt(Vector2 at, OptionList options) {
        return Stamp(*body, Vector3(at, -3.f), Quat::Identity(), *decal, options);
    }
    PaintOutcome RestoreAt(Vector2 at, OptionList options) {
        return Restore(*body, Vector3(at, -3.f), Quat::Identity(), *decal, options);
    }
};

}  // namespace rq::texpaint::testing
