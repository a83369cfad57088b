#pragma once
// A thing of many parts (a parked car) seen from afar as one merged model: while its model's
// bounding sphere is below `belowPixels` of radius on screen, every renderer, projector and
// world-space canvas under this object gives way to the far model (see FarModel), one to three
// draw calls instead of dozens. The model is made from the parts shown at the time (after a
// random tuning and paint) and made again when they change.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rq {

class AssetDecoder;
class Object;
class Renderer;

class FarLook : public Behaviour {
public:
    float belowPixels = 60.f;
    Ref<Renderer> paintRenderer;  // whose material in `paintSlot` is the paint, drawn as it is
    int paintSlot = 0;
    // Parts left out of the far model (a cabin behind glass); far away they are hidden all the same.
    std::vector<Ref<Object>> leaveOut;

    // What the gather draws far away, remade when the shown parts change.
    struct Model {
        std::uint64_t signature = 0;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;  // per sub-mesh; the last sub-mesh (all solid
                                                           // triangles) is for the shadow map only
        std::vector<bool> filled;                          // per material: the sub-mesh has triangles
        size_t triangles = 0;  // of the detailed far model (its CPU copy goes once it is uploaded)
        int rebuilds = 0;
    };
    const Model& model() const { return model_; }
    // Remakes the model when the renderers under this object changed; false when there is
    // nothing to draw far away. `renderers` are the active ones under the object.
    bool Refresh(AssetDecoder& decoder, const std::vector<Renderer*>& renderers);

    static void Reflect(TypeInfo<FarLook>& t);

private:
    Model model_;
};

}  // namespace rq
