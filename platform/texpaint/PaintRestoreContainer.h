#pragma once
// What restore brings back, per painted texture of an object: the working copy the material
// shows and the saved state. The map is shared, not copied, so a tool can keep it across a scene
// load and hand it to the same model in the next scene: one copy of each texture however often.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq::texpaint {

struct SavedTextureMap {
    struct Entry {
        std::shared_ptr<Texture> working;  // the run-time copy being painted
        std::shared_ptr<Texture> saved;    // the clean texture until the first save, then an own copy
        bool ownSaved = false;
    };
    // Keyed by shader property, "@slot" added for material slots after the first.
    std::map<std::string, Entry> entries;

    // Bytes of pixels held by copies of this map's own (the clean textures are not counted).
    size_t OwnBytes() const;
};

// The restore container on a painted object.
class PaintRestoreContainer : public Component {
public:
    std::shared_ptr<SavedTextureMap> textureByProperty = std::make_shared<SavedTextureMap>();
    static void Reflect(TypeInfo<PaintRestoreContainer>& t);
};

}  // namespace rq::texpaint
