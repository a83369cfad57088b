#pragma once
// Puts the immediate-mode GUI on screen: the renderer's GUI hook turns this frame's draw list
// (top-left interface pixels, pictures with their first row on top) into canvas quads and glyphs
// (lower-left pixels, uploaded pictures with their first row at the bottom). The OnGUI pass
// itself runs in GuiSystem, so drawing a frame twice (a screenshot) never runs game code twice.

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/gui/GuiDrawList.h"
#include "platform/render/Canvas.h"
#include "platform/render/Font.h"
#include "platform/render/scene/AssetDecode.h"
#include "platform/render/scene/RenderSystem.h"

namespace rq {

class World;

// The drawable textures of the GUI's pictures. The canvas always blends, so a picture drawn
// without alpha blending is drawn from a copy of it with every pixel made opaque (kept until
// the picture changes or goes away).
class GuiTextures {
public:
    // With a world, pictures loaded before the renderer came decode from their files on first use.
    explicit GuiTextures(World* world = nullptr);
    // Null for a picture without pixels (one that would not decode).
    gfx::Texture* Get(const std::shared_ptr<Texture>& picture, bool opaque);
    // Forgets the copies of pictures nobody holds any more.
    void Prune();

private:
    struct OpaqueCopy {
        std::weak_ptr<Texture> source;
        uint64_t revision = 0;
        std::shared_ptr<Texture> copy;
    };
    std::optional<AssetDecoder> decoder_;
    std::unordered_map<const Texture*, OpaqueCopy> opaque_;
};

// Appends `list` to `out`. `screenHeight` is the surface height in pixels.
void DrawGuiList(const GuiDrawList& list, float screenHeight, gfx::Canvas& out, gfx::Font& font, GuiTextures& textures);

class GuiCanvasDrawer : public GuiDrawHook {
public:
    explicit GuiCanvasDrawer(World& world) : world_(world), textures_(&world) {}
    void DrawGui(gfx::Canvas& out, gfx::Font& font, Vector2 screenSize) override;

private:
    World& world_;
    GuiTextures textures_;
};

// Hooks the GUI into the world's renderer (once). False when the world has no renderer.
bool AttachGuiDrawing(World& world);

}  // namespace rq
