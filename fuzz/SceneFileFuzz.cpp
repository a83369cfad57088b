// Fuzzes the scene-file loader: any bytes as a scene document, loaded into a world that knows the
// game's component types. A bad document must be refused with an error, never crash or hang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Game.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/World.h"

namespace {

rq::TypeRegistry& GameTypes() {
    static rq::TypeRegistry* types = [] {
        auto* t = new rq::TypeRegistry();
        rq::RegisterGameComponents(*t);
        return t;
    }();
    return *types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rq::WorldOptions options;
    options.types = &GameTypes();
    options.contentDir = RQ_FUZZ_CONTENT_DIR;
    rq::World world(std::move(options));
    const std::string text(reinterpret_cast<const char*>(data), size);
    rq::Json doc;
    std::string error;
    if (!rq::ParseJson(text, "fuzz", doc, error)) return 0;
    std::vector<rq::Object*> roots;
    if (rq::BuildDocument(world, doc, "fuzz", &roots, error)) {
        // What loaded must also run a frame and go again.
        world.Step();
    }
    return 0;
}
