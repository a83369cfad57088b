#pragma once
// A world with the renderer drawing offscreen into the shared test GL context, the OnGUI pass
// drawn by it, the game's physics and car types registered, and the repository's content folder.

#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/scene/RenderSystem.h"

namespace rq::test {

struct RenderedWorld {
    std::unique_ptr<World> world;
    RenderSystem* renderer = nullptr;
};

// Null world with `why` when there is no GL context (no Xvfb) or the renderer will not start.
RenderedWorld MakeRenderedWorld(const std::string& contentDir, int width, int height, std::string* why);
// Loads a scene of the content folder by its path there ("scenes/showcase.json").
bool LoadScene(World& world, const std::string& contentDir, const std::string& scene, std::string* error);

}  // namespace rq::test
