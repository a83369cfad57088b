#pragma once
// What draws a mesh: the mesh on a MeshFilter, and the renderers that hold its materials.
// Materials are shared between renderers by default; material() gives a renderer its own copy
// (made once) so recolouring one car leaves the others that use the same asset alone.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    static void Reflect(TypeInfo<MeshFilter>& t);
};

class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;  // one per sub-mesh, "materials" in scene files
    bool castShadows = true;
    bool receiveShadows = true;

    // The first slot's material as assigned (the renderer's own copy once material() was asked).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first slot's material, made on first access; null without one.
    std::shared_ptr<Material> material();
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> MaterialAt(size_t slot);

    // The mesh drawn: the MeshFilter's, or the skinned renderer's own.
    virtual const std::shared_ptr<Mesh>& drawnMesh() const = 0;
    // The world box around the mesh.
    Bounds bounds() const;

    static void Reflect(TypeInfo<Renderer>& t);

private:
    std::vector<std::weak_ptr<Material>> ownCopies_;  // what material() handed out, per slot
};

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& drawnMesh() const override;
    static void Reflect(TypeInfo<MeshRenderer>& t) { t.Base<Renderer>(); }
};

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh; }
    static void Reflect(TypeInfo<SkinnedMeshRenderer>& t);
};

}  // namespace rq
