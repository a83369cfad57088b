/*
 * Runs a painting screen: a projector aimed through the pointer stamps brush pictures onto a
 * model, and an immediate-mode panel picks colour, brush and options. Update stamps first and
 * reads the palette and brush bar afterwards, so a stamp uses the choices made before it. OnGUI
 * draws the panel and writes its results into the same fields, and btn, set by ScrollBrushBar,
 * tells it whether a press on the bar was a tap or a drag. StartGame leaves the painted texture
 * and the restore data in BrushPaintShared before changing scene, and Start picks them up from
 * there.
 */
#include "painting/BrushPaint.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Animator.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/Renderers.h"
#include "platform/gui/Gui.h"
#include "platform/localisation/Localisation.h"
#include "platform/texpaint/TexturePainter.h"

namespace rq {

namespace {

float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// A triangle wave: 0 at t = 0, length at t = length, 0 again at t = 2 length.
float PingPong(float t, float length) {
    // Written as a negation so that a NaN length is caught along with zero and negative ones; a
    // zero period would make fmod return NaN.
    if (!(length > 0.f)) return 0.f;
    const float period = 2.f * length;
    // The second fmod brings negative t into range: with length 350, t = -50 wraps to 650 and the
    // result is 50, the mirror image of t = 50.
    const float wrapped = std::fmod(std::fmod(t, period) + period, period);
    return length - std::fabs(wrapped - length);
}

}  // namespace

// Belongs to the world and not to this component, which is what lets the painting outlast a scene
// change.
BrushPaintShared& BrushPaint::Shared(World& world) { return SharedOf<BrushPaintShared>(world); }

// Splits the strip into bands of a sixth of yMax, counted from zero, and fades one channel in
// each. With the strip from 20 to 120 a band is 20 high: Y = 50 lies halfway through the third
// band and gives {0, 1, 0.5}; the strip runs from yellow at 20 to red at 120.
Color BrushPaint::Hue(float Y, float yMin, float yMax) {
    const float u = yMax / 6.f;
    if (Y >= 5.f * u) return {1.f, 0.f, 1.f - (Y - 5.f * u) / (yMax - 5.f * u), 1.f};
    if (Y >= 4.f * u) return {(Y - 4.f * u) / u, 0.f, 1.f, 1.f};
    if (Y >= 3.f * u) return {0.f, 1.f - (Y - 3.f * u) / u, 1.f, 1.f};
    if (Y >= 2.f * u) return {0.f, 1.f, (Y - 2.f * u) / u, 1.f};
    if (Y >= u) return {1.f - (Y - u) / u, 1.f, 0.f, 1.f};
    // The strip starts at yMin = u here, so this band is empty; kept for other strips.
    return {1.f, (Y - yMin) / (u - yMin), 0.f, 1.f};
}

// Used both for drawing the bar and for testing the pointer, so the two cannot drift apart. A 1200
// by 640 screen gives x = 250, y = 15, width 700 and height 120.
Rect BrushPaint::BrushBar(float W, float H) {
    const float width = W / 1200.f * 700.f;
    return {std::floor(W / 2.f) - width / 2.f, 15.f, width, H / 640.f * 120.f};
}

std::shared_ptr<Material> BrushPaint::ModelMaterial() {
    if (!Obj) return nullptr;
    Renderer* renderer = Obj->GetComponent<Renderer>();
    return renderer ? renderer->material() : nullptr;
}

std::shared_ptr<Texture> BrushPaint::CurrentBrush() const {
    // An index outside the list gives no picture, and AimAndStamp then does not paint.
    if (BrushInt < 0 || BrushInt >= static_cast<int>(brush.size())) return nullptr;
    return brush[static_cast<size_t>(BrushInt)];
}

void BrushPaint::Start() {
    World& w = world();
    BrushPaintShared& shared = Shared(w);
    if (shared.paintedTexture) {
        if (auto material = ModelMaterial()) material->SetTexture("_MainTex", shared.paintedTexture);
        // Left after a clear, the kept texture is the clean one itself: that stays as it was loaded.
        if (shared.paintedTexture->path.empty()) shared.paintedTexture->name = "Worked";
    }
    posPalette = {20.f, 20.f, 100.f, 100.f};
    // Same top and height as the palette, so PickColour can test both areas with one flipped Y.
    RightPickPalette = {posPalette.xMax() + 12.f, posPalette.y, 20.f, posPalette.height};
    proj = Brush ? Ref<Projector>(Brush->GetComponent<Projector>()) : Ref<Projector>();
    // The preview changes the projector's material every frame: give it one of its own so the
    // loaded asset stays as it was.
    if (proj && proj->material) {
        auto own = std::make_shared<Material>(*proj->material);
        // The copy must not pass for the loaded asset, so it drops the asset's path.
        own->path.clear();
        proj->material = own;
    }
    anim = Obj ? Ref<Animator>(Obj->GetComponent<Animator>()) : Ref<Animator>();
    position = 0;
    currentI = 3;
    if (shared.textureByProperty) {
        // The model gets back the restore data kept by StartGame; the return below then skips the
        // preparing stamp.
        if (Obj) texpaint::RestoreContainerOf(*Obj).textureByProperty = shared.textureByProperty;
        return;
    }
    // An invisible first stamp makes the model's painted copy ready before the first stroke.
    std::shared_ptr<Texture> first = CurrentBrush();
    // The size comes from the projector as the scene set it, since BrushSize is first applied in
    // AimAndStamp.
    if (Obj && Brush && proj && first) {
        texpaint::Stamp(*Obj, Brush->transform().position(), Brush->transform().rotation(), *first,
                        {texpaint::DecalSize(w, proj->orthographicSize * 3.3f), texpaint::NormalizedAlpha(w, 0.f)});
    }
}

void BrushPaint::AimAndStamp() {
    World& w = world();
    const Input& input = InputOf(w);
    std::shared_ptr<Texture> picture = CurrentBrush();
    if (proj && proj->material) {
        proj->material->SetTexture("_MainTex", picture);
        proj->material->SetColor("_Color", SetColor);
        // The stamp size below is read back from this value, so preview and stamp scale together:
        // BrushSize 1 gives 0.2 here and a decal of 0.66.
        proj->orthographicSize = BrushSize / 5.f;
    }
    Camera* camera = GetComponent<Camera>();
    if (!Brush || !camera) return;
    const Vector2 pointer = input.mousePosition();
    const Vector3 target = camera->ScreenToWorldPoint(Vector3(pointer, camera->nearClipPlane));
    Transform& brushPlace = Brush->transform();
    // The brush sits at the camera and looks through the pointer's point on the near plane, so the
    // decal travels along the line of sight and lands under the pointer.
    brushPlace.SetPosition(transform().position());
    // Looking at its own position would give no direction; the previous rotation is kept instead.
    if (glm::length(target - brushPlace.position()) > 1e-6f) brushPlace.LookAt(target);

    // With everyFrame on, a held button paints continuously; otherwise each press makes one stamp.
    const bool stamp = (input.GetMouseButton(0) && everyFrame) || input.GetMouseButtonDown(0);
    // Checked only after the preview has been placed, so the brush still follows the pointer when
    // nothing can be painted.
    if (!stamp || !Obj || !picture || !proj) return;
    // Space paints the normal map for this stamp only; every other stamp paints the colours.
    const char* property = input.GetKey("Space") ? "_BumpMap" : "_MainTex";
    const float size = proj->orthographicSize * 3.3f;
    const Vector3 at = brushPlace.position();
    const Quaternion facing = brushPlace.rotation();
    texpaint::PaintOutcome outcome;
    // Erasing wins over random rotation. It has no colour, so the opacity is passed on its own,
    // while the stamps below carry it in the alpha of SetColor.
    if (Erase) {
        outcome = texpaint::Restore(*Obj, at, facing, *picture,
                                    {texpaint::DecalSize(w, size), texpaint::NormalizedAlpha(w, Alpha),
                                     texpaint::ShaderPropertyName(w, property)});
    } else if (RandomRotation) {
        const float angle = static_cast<float>(RandomOf(w).Range(0, 180));
        outcome = texpaint::Stamp(*Obj, at, facing, *picture,
                                  {texpaint::DecalSize(w, size), texpaint::DecalColor(w, SetColor),
                                   texpaint::AngleInDegrees(w, angle), texpaint::ShaderPropertyName(w, property)});
    } else {
        outcome = texpaint::Stamp(*Obj, at, facing, *picture,
                                  {texpaint::DecalSize(w, size), texpaint::DecalColor(w, SetColor),
                                   texpaint::AngleInDegrees(w, 0.f), texpaint::ShaderPropertyName(w, property)});
    }
    if (!outcome && !reported_) {
        reported_ = true;  // once: a broken model would otherwise fill the log every frame
        LogOf(w).Error("BrushPaint cannot paint '" + Obj->name() + "': " + outcome.error);
    }
}

void BrushPaint::PickColour() {
    const Input& input = InputOf(world());
    const Vector2 pointer = input.mousePosition();
    const float H = input.screenSize().y;
    KeepMousePos = Vector3(pointer, 0.f);
    // Mirrors the pointer's height inside the palette, so Y grows upwards there. With the palette
    // from 20 to 120, a pointer 20 below the screen top gives Y = 120 and one 120 below gives 20;
    // the rectangle maps onto itself, so Contains still works.
    const float Y = 2.f * posPalette.y + posPalette.height - (H - pointer.y);
    const float x = pointer.x;
    const bool held = input.GetMouseButton(0);
    if (RightPickPalette.Contains({x, Y}) && held) SetupColor = Hue(Y, RightPickPalette.y, RightPickPalette.yMax());
    if (posPalette.Contains({x, Y}) && held) {
        // RR is 1 at the left edge and 0 at the right; HH is 1 at the top and 0 at the bottom.
        RR = (posPalette.xMax() - x) / posPalette.width;
        HH = (Y - posPalette.y) / posPalette.height;
    }
    // Runs for a press anywhere, not just on the palette, which is how a dragged opacity slider
    // gets into SetColor.
    if (held) {
        // Blends each channel between the darkened hue on the right and a grey of level HH on the
        // left. With HH = 0.75 and RR = 0.5, a channel of 1 stays at 0.75 and a channel of 0 goes
        // from -0.25 halfway to 0.75, giving 0.25.
        auto L = [&](float c) { return LerpClamped(c - (1.f - HH), HH, RR); };
        SetColor = Color(L(SetupColor.r), L(SetupColor.g), L(SetupColor.b), Alpha);
    }
    mouse = {x, Y};
}

void BrushPaint::ScrollBrushBar() {
    const Input& input = InputOf(world());
    const Vector2 screen = input.screenSize();
    // The pointer counts from the bottom of the screen and the bar's rectangle from the top, so y
    // is flipped before testing.
    const Vector2 P(input.mousePosition().x, screen.y - input.mousePosition().y);
    const Rect B = BrushBar(screen.x, screen.y);
    // fprev keeps where the press began, for the tap test on release; prev follows the pointer
    // during the drag.
    if (input.GetMouseButtonDown(0) && B.Contains(P)) fprev = prev = P;
    if (B.Contains(P) && input.GetMouseButton(0)) {
        // Sets only the target, which Update eases towards. Moving 5 pixels left puts it 50 beyond
        // the current scroll position.
        smooth = scrollPosition.x + (prev.x - P.x) * 10.f;
        prev = P;
    }
    speed = prev - P;
    if (input.GetMouseButtonUp(0) && B.Contains(P)) {
        // The release throws the bar on by five times whatever movement is left in speed.
        smooth = scrollPosition.x + speed.x * 5.f;
        prev = Vector2(0.f);
        // Less than 10 pixels between press and release, either way, is a tap: 9 selects a brush,
        // 10 only scrolls.
        btn = P.x - fprev.x > -10.f && P.x - fprev.x < 10.f;
    }
}

void BrushPaint::Update() {
    AimAndStamp();
    PickColour();
    ScrollBrushBar();
    const Input& input = InputOf(world());
    // Keys are read after the stamp, so a flipped switch takes effect from the next frame's
    // painting.
    if (input.GetKeyDown("E")) Erase = !Erase;
    if (input.GetKeyDown("F")) everyFrame = !everyFrame;
    if (input.GetKeyDown("R")) RandomRotation = !RandomRotation;
    // Covers a share of the remaining way: at 0.02 s a frame that is a fifth, so 0 towards 100
    // goes to 20 first. The clamp inside keeps a frame longer than 0.1 s from overshooting.
    scrollPosition.x = LerpClamped(scrollPosition.x, smooth, TimeOf(world()).deltaTime * 10.f);
}

void BrushPaint::Clear() {
    // Assigns the clean picture itself, not a copy. StartGame may then keep that loaded asset,
    // which is why Start checks the path before renaming.
    if (auto material = ModelMaterial()) material->SetTexture("_MainTex", texture);
}

void BrushPaint::Bake() {
    if (Obj) texpaint::SaveState(*Obj, {});
}

void BrushPaint::StartGame() {
    World& w = world();
    BrushPaintShared& shared = Shared(w);
    if (auto material = ModelMaterial()) shared.paintedTexture = material->GetTexture("_MainTex");
    if (Obj) {
        // Saved before the container is read, so what is kept reflects the latest strokes. A model
        // without a container leaves the earlier kept data in place.
        texpaint::SaveState(*Obj, {});
        if (auto* container = Obj->GetComponent<texpaint::PaintRestoreContainer>())
            shared.textureByProperty = container->textureByProperty;
    }
    // Comes last: whatever the next Start needs must already be in the shared record.
    ScenesOf(w).LoadScene(std::string_view("Game"));
}

void BrushPaint::OnGUI() {
    Gui& gui = Gui::Of(world());
    // The labels follow the player's language; the buttons' pictures carry no words of their own.
    const Localisation& loc = Localise(world());
    const Vector2 screen = gui.screenSize();
    const float W = screen.x, H = screen.y;
    gui.color = Color::White();
    gui.Box({0.f, 0.f, 180.f, 530.f}, "", boxStyle);
    if (gui.Button({15.f, 125.f, 150.f, 40.f}, loc.TextOr("paint.clear", "CLEAR"), clearButton)) Clear();
    // All three pictures are needed: a base, an overlay tinted with the picked hue, and the hue
    // strip. With fewer, none is drawn.
    if (Palette.size() >= 3) {
        gui.DrawTexture(posPalette, Palette[0], ScaleMode::ScaleAndCrop, false, 1.f);
        gui.DrawTexture(RightPickPalette, Palette[2], ScaleMode::ScaleAndCrop, false, 1.f);
        gui.color = SetupColor;
        gui.DrawTexture(posPalette, Palette[1], ScaleMode::ScaleAndCrop, true, 1.f);
    }
    gui.SetSkin(&skin);

    gui.color = Color::White();  // the bar's scroll bar is not tinted like the palette overlay
    const float unit = W / 1200.f;
    const Rect B = BrushBar(W, H);
    // The content is one cell wide per brush: on a 1200 pixel screen 12 brushes make 1200 pixels
    // seen through a 700 pixel window. The returned position is stored, so scrolling by the view's
    // own bar is kept too.
    scrollPosition =
        gui.BeginScrollView(B, scrollPosition, {0.f, 0.f, unit * 100.f * static_cast<float>(brush.size()), 0.f});
    for (size_t i = 0; i < brush.size(); ++i) {
        Rect R{unit * 100.f * static_cast<float>(i), unit * 20.f, unit * 100.f, H / 640.f * 100.f};
        const Color c = static_cast<int>(i) == BrushInt ? SetColor : Color::White();
        // Distance from the nearer end of the visible bar, so cells fade and shrink towards both
        // ends. At 1200 pixels wide a centred cell has 350 / 500 = 0.7, giving opacity 0.84 and
        // scale 0.91; at the very edge both are 0.
        const float d = PingPong(R.center().x - scrollPosition.x, unit * 700.f * 0.5f) / 500.f;
        const float a = std::sqrt(std::max(d, 0.f));
        const float s = std::sqrt(a);
        // Must come before the width is scaled, as it uses the full one. For a 100 pixel cell at
        // scale 0.9 the left edge moves by 5 and the width becomes 90, so the centre stays put.
        R.x -= R.width * s * 0.5f - 50.f;
        R.y -= R.height * s * 0.5f - 50.f;
        R.width *= s;
        R.height *= s;
        gui.color = Color(c.r, c.g, c.b, a);
        // The button is called before btn is tested because the call also draws the cell; testing
        // btn first would hide the brushes after a drag.
        if (gui.Button(R, GUIContent(brush[i]), style) && btn) BrushInt = static_cast<int>(i);
    }
    gui.color = Color::White();  // the bar's scroll bar, not tinted like the last cell
    gui.EndScrollView();

    gui.color = Color::White();
    gui.Label({20.f, 230.f, 50.f, 20.f}, loc.TextOr("paint.opacity", "Opacity"), style);
    Alpha = gui.HorizontalSlider({20.f, 250.f, 140.f, 15.f}, Alpha, 0.f, 1.f);
    gui.Label({20.f, 270.f, 50.f, 20.f}, loc.TextOr("paint.brushsize", "Brush Size"), style);
    // The lower limit of 0.1 keeps the projector and the decal from shrinking to nothing.
    BrushSize = gui.HorizontalSlider({20.f, 290.f, 140.f, 15.f}, BrushSize, 0.1f, 5.f);
    // The switches share one column past the longest label of every language ("Random
    // Rotation(R)" ends at 152), so no label runs under its switch.
    constexpr float kSwitchX = 156.f;
    gui.Label({20.f, 310.f, 50.f, 20.f}, loc.TextOr("paint.everyframe", "Evere Frame(F)"), style);
    // The switch starts from the current field, so it also shows changes made with the F key; the
    // two below work the same way with E and R.
    everyFrame = gui.Toggle({kSwitchX, 310.f, 20.f, 20.f}, everyFrame, "", Buttons);
    gui.Label({20.f, 340.f, 50.f, 20.f}, loc.TextOr("paint.erase", "Erase(E)"), style);
    Erase = gui.Toggle({kSwitchX, 340.f, 20.f, 20.f}, Erase, "", Buttons);
    gui.Label({20.f, 370.f, 50.f, 20.f}, loc.TextOr("paint.randomrotation", "Random Rotation(R)"), style);
    RandomRotation = gui.Toggle({kSwitchX, 370.f, 20.f, 20.f}, RandomRotation, "", Buttons);
    if (gui.Button({15.f, 400.f, 150.f, 40.f}, loc.TextOr("paint.bake", "BAKE"), bakeButton)) Bake();
    if (gui.Button({15.f, 450.f, 150.f, 40.f}, loc.TextOr("paint.done", "DONE"), StartButton)) StartGame();
}

// Exposes working state such as prev and speed beside the settings, and the three button actions
// as operations, so they can be reached by name as well as from OnGUI.
void BrushPaint::Reflect(TypeInfo<BrushPaint>& t) {
    t.Base<Behaviour>()
        .Field("brush", &BrushPaint::brush)
        .Field("Brush", &BrushPaint::Brush)
        .Field("KeepMousePos", &BrushPaint::KeepMousePos)
        .Field("Obj", &BrushPaint::Obj)
        .Field("Palette", &BrushPaint::Palette)
        .Field("posPalette", &BrushPaint::posPalette)
        .Field("RightPickPalette", &BrushPaint::RightPickPalette)
        .Field("SetColor", &BrushPaint::SetColor)
        .Field("SetupColor", &BrushPaint::SetupColor)
        .Field("carColor", &BrushPaint::carColor)
        .Field("brushColor", &BrushPaint::brushColor)
        .Field("RandomRotation", &BrushPaint::RandomRotation)
        .Field("texture", &BrushPaint::texture)
        .Field("selected", &BrushPaint::selected)
        .Field("btn", &BrushPaint::btn)
        .Field("smooth", &BrushPaint::smooth)
        .Field("currentI", &BrushPaint::currentI)
        .Field("RR", &BrushPaint::RR)
        .Field("HH", &BrushPaint::HH)
        .Field("proj", &BrushPaint::proj)
        .Field("BrushInt", &BrushPaint::BrushInt)
        .Field("Alpha", &BrushPaint::Alpha)
        .Field("style", &BrushPaint::style)
        .Field("Buttons", &BrushPaint::Buttons)
        .Field("clearButton", &BrushPaint::clearButton)
        .Field("boxStyle", &BrushPaint::boxStyle)
        .Field("bakeButton", &BrushPaint::bakeButton)
        .Field("StartButton", &BrushPaint::StartButton)
        .Field("BrushSize", &BrushPaint::BrushSize)
        .Field("everyFrame", &BrushPaint::everyFrame)
        .Field("anim", &BrushPaint::anim)
        .Field("Erase", &BrushPaint::Erase)
        .Field("position", &BrushPaint::position)
        .Field("scrollPosition", &BrushPaint::scrollPosition)
        .Field("fprev", &BrushPaint::fprev)
        .Field("prev", &BrushPaint::prev)
        .Field("speed", &BrushPaint::speed)
        .Field("mouse", &BrushPaint::mouse)
        .Field("skin", &BrushPaint::skin)
        .Operation("Clear", &BrushPaint::Clear)
        .Operation("Bake", &BrushPaint::Bake)
        .Operation("StartGame", &BrushPaint::StartGame);
}

}  // namespace rq
