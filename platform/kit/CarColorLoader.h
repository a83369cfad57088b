#pragma once
// The colour loader of a car: it holds the car's paint material (the paint renderer's own copy)
// and, when the car starts, paints it with the colour or texture chosen for this car in the
// garage ("CarColor" + car, from its own lists). A car never painted keeps its factory paint.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class Renderer;

class CarColorLoader : public Behaviour {
public:
    int carID = 0;
    Ref<Renderer> paintRenderer;  // empty: the first renderer on this object or below it
    int materialSlot = 0;
    std::vector<Color> colors;
    std::vector<std::shared_ptr<Texture>> textures;

    // The car's own paint material, shared by every panel of this car painted with the same
    // material asset; null when the car has no renderer with that slot.
    std::shared_ptr<Material> PaintMaterial();
    void SetPaintColor(Color c);
    void SetPaintTexture(std::shared_ptr<Texture> t);
    // Paints the stored choice of this car again.
    void ApplyStored();

    // A colour choice and a texture choice share the "CarColor" key; the texture marker beside it
    // says which one the index means, so a painted texture survives a restart.
    static void StoreColorChoice(World& world, int car, int index);
    static void StoreTextureChoice(World& world, int car, int index);

    static void Reflect(TypeInfo<CarColorLoader>& t);

protected:
    void Start() override;
};

}  // namespace rq
