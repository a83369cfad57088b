/*
 * Builds a world that draws into the shared test GL context, and loads scenes into it. Component
 * types are registered first, then come the GUI, the renderer and last the GUI's drawing. The
 * world is handed out only when all of that has worked, so a caller needs to test nothing but the
 * world pointer.
 */
#include "tests/render_scene/ShowcaseSupport.h"

#include "platform/audio/AudioComponents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/components/WidgetEvents.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/draw/GuiCanvasDrawer.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/showcase/ShowcasePanel.h"
#include "platform/vehicle/components/VehicleController.h"
#include "tests/render/GlTestSupport.h"

namespace rq::test {

RenderedWorld MakeRenderedWorld(const std::string& contentDir, int width, int height, std::string* why) {
    RenderedWorld out;
    gfx::test::GlContext* gl = gfx::test::SharedGl(why);
    if (!gl) return out;
    WorldOptions options;
    options.contentDir = contentDir;
    auto world = std::make_unique<World>(std::move(options));
    RegisterPhysicsComponents(world->types());
    RegisterVehicleComponents(world->types());
    RegisterAudioComponents(world->types());
    RegisterShowcaseComponents(world->types());
    AddWidgetEvents(*world);
    InstallGui(*world);  // before the renderer, so a frame draws its own OnGUI pass
    RenderSetup setup;
    setup.width = width;
    setup.height = height;
    setup.context = gl->window.get();
    std::string error;
    out.renderer = InstallRenderer(*world, setup, error);
    if (!out.renderer) {
        if (why) *why = "renderer: " + error;
        // The world is still a local here and is destroyed on return, so the caller gets neither a
        // world nor a renderer.
        return out;
    }
    AttachGuiDrawing(*world);
    out.world = std::move(world);
    return out;
}

bool LoadScene(World& world, const std::string& contentDir, const std::string& scene, std::string* error) {
    std::string e;
    if (world.scenes().LoadNow(contentDir + "/" + scene, e)) return true;
    // The caller's string is written only on failure and may be null.
    if (error) *error = e;
    return false;
}

}  // namespace rq::test
