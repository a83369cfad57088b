#pragma once
// The paint screen: the player paints the model with brush pictures through a projector that
// aims through the pointer, or erases back to the last saved state, with a panel of colour
// picker, sliders, switches and buttons on the left and a bar of brushes across the top.
// The painted texture outlives the scene: the start button keeps it for the run and the next
// visit puts it back on the model.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/GuiStyle.h"
#include "platform/texpaint/PaintRestoreContainer.h"

namespace rq {

class Projector;
class Animator;

// Kept for the whole run, across scene loads.
struct BrushPaintShared {
    std::shared_ptr<Texture> paintedTexture;
    std::shared_ptr<texpaint::SavedTextureMap> textureByProperty;
};

class BrushPaint : public Behaviour {
public:
    std::vector<std::shared_ptr<Texture>> brush;
    Ref<Object> Brush;
    Vector3 KeepMousePos{0.f};
    Ref<Object> Obj;
    std::vector<std::shared_ptr<Texture>> Palette;
    Rect posPalette{0.f, 0.f, 0.f, 0.f};
    Rect RightPickPalette{0.f, 0.f, 0.f, 0.f};
    Color SetColor{1.f, 0.f, 0.f, 1.f};
    Color SetupColor{1.f, 0.f, 0.f, 1.f};
    Color carColor{0.f, 0.f, 0.f, 0.f};
    Color brushColor{0.f, 0.f, 0.f, 0.f};
    bool RandomRotation = false;
    std::shared_ptr<Texture> texture;
    int selected = 0;
    bool btn = false;
    float smooth = 0.f;
    int currentI = 0;
    float RR = 1.f;
    float HH = 1.f;
    Ref<Projector> proj;
    int BrushInt = 0;
    float Alpha = 1.f;
    GUIStyle style, Buttons, clearButton, boxStyle, bakeButton, StartButton;
    float BrushSize = 1.f;
    bool everyFrame = true;
    Ref<Animator> anim;
    bool Erase = false;
    int position = 0;
    Vector2 scrollPosition{0.f};
    Vector2 fprev{0.f};
    Vector2 prev{0.f};
    Vector2 speed{0.f};
    Vector2 mouse{0.f};
    GUISkin skin = GUISkin::MakeDefault();

    static BrushPaintShared& Shared(World& world);
    // The hue strip's colour at palette height Y for a strip spanning yMin..yMax.
    static Color Hue(float Y, float yMin, float yMax);
    // The brush bar's rectangle in interface pixels for a W x H screen.
    static Rect BrushBar(float W, float H);

    // The buttons' effects, also bound to operations for scenarios and tests.
    void Clear();
    void Bake();
    void StartGame();

    static void Reflect(TypeInfo<BrushPaint>& t);

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void AimAndStamp();
    void PickColour();
    void ScrollBrushBar();
    std::shared_ptr<Material> ModelMaterial();
    std::shared_ptr<Texture> CurrentBrush() const;
    bool reported_ = false;
};

}  // namespace rq
