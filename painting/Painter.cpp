/*
 * Turns mouse buttons into decal stamps or restores on the colliders along the object's forward
 * ray. Update picks the decal, size and colour for the frame, then calls either Paint or Erase,
 * never both. Both choose the decal and shader property by the target's name, and set the colour
 * on the world before the stamp or restore that follows.
 */
#include "painting/Painter.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldRandom.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"
#include "platform/texpaint/TexturePainter.h"
#include "ui/layout/UIScaller.h"

namespace rq {

namespace {

using texpaint::OptionList;

float RandomAngle(World& w) { return static_cast<float>(RandomOf(w).Range(0, 360)); }

}  // namespace

void Painter::Update() {
    World& w = world();
    const Input& input = InputOf(w);
    const DecalPickerShared& picker = UIScaller::Shared(w);
    // Both are overwritten from the picker each frame, so a value set on these two fields from
    // elsewhere does not last.
    DecalSize = picker.DecalSize;
    Decal = picker.current;
    const bool right = input.GetMouseButton(1);
    // Nothing to draw from is nothing to stamp (an empty list cannot give a colour).
    if (right && !colors.empty()) {
        // The list size goes in as the upper bound, so the index relies on Range leaving that
        // bound out.
        current = colors[static_cast<size_t>(RandomOf(w).Range(0, static_cast<int>(colors.size())))];
    } else {
        current = Color(1.f, 1.f, 1.f, 0.3f);
    }
    bool paint = false;
    // A non-zero selection stamps once per press and fully opaque; zero paints for as long as a
    // button is held, and with the left button alone that is white at alpha 0.3.
    if (picker.selected != 0) {
        current.a = 1.f;
        paint = input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1);
    } else {
        paint = input.GetMouseButton(0) || input.GetMouseButton(1);
    }
    // With no colours the right button blocks the left one too, which leaves the middle button
    // free to erase.
    if (right && colors.empty()) paint = false;
    if (paint) {
        Paint(right);
    } else if (input.GetMouseButton(2)) {
        Erase();
    }
}

void Painter::Paint(bool right) {
    World& w = world();
    const Vector3 at = transform().position();
    const Quaternion facing = transform().rotation();
    for (const RaycastHit& hit : physics::RaycastAll(w, at, transform().forward())) {
        if (!hit.collider) continue;
        Object& target = hit.collider->object();
        const std::string& name = target.name();
        texpaint::DecalColor(w, current);
        if (right) texpaint::AngleInDegrees(w, RandomAngle(w));
        const OptionList main{texpaint::DecalSize(w, DecalSize), texpaint::ShaderPropertyName(w, "_MainTex")};
        texpaint::PaintOutcome outcome;
        if (name == "TeddyBearCustomShader") {
            if (Decal2) outcome = texpaint::Stamp(target, at, facing, *Decal2, main);
            texpaint::DecalColor(w, current);
            if (right) texpaint::AngleInDegrees(w, RandomAngle(w));
            // The slice guide takes this one stamp; the next goes back to the colours.
            if (Decal2)
                texpaint::Stamp(target, at, facing, *Decal2,
                                {texpaint::DecalSize(w, DecalSize), texpaint::ShaderPropertyName(w, "_SliceGuide")});
            texpaint::ShaderPropertyName(w, "_MainTex");
        } else if (name == "TeddyBearTransparent") {
            // The raised alpha stays in current for the targets further along the ray; the next
            // Update picks the colour afresh.
            current.a = 1.f;
            texpaint::DecalColor(w, current);
            if (Decal) outcome = texpaint::Stamp(target, at, facing, *Decal, main);
        } else if (name == "TeddyBearTransparentCutout") {
            if (Decal2) outcome = texpaint::Stamp(target, at, facing, *Decal2, main);
        } else if (Decal) {
            outcome = texpaint::Stamp(target, at, facing, *Decal, main);
        }
        // reported_ holds this to one warning per painter, as a held button could fail again every
        // frame.
        if (!outcome && !outcome.error.empty() && !reported_) {
            reported_ = true;
            LogOf(w).Warning("Painter cannot paint '" + name + "': " + outcome.error);
        }
    }
}

// Follows the same ray as Paint with Restore in place of Stamp. TeddyBearTransparent has no case
// of its own here, so it takes the default branch and its alpha is not raised.
void Painter::Erase() {
    World& w = world();
    const Vector3 at = transform().position();
    const Quaternion facing = transform().rotation();
    for (const RaycastHit& hit : physics::RaycastAll(w, at, transform().forward())) {
        if (!hit.collider) continue;
        Object& target = hit.collider->object();
        const std::string& name = target.name();
        texpaint::DecalColor(w, current);
        const OptionList main{texpaint::DecalSize(w, DecalSize), texpaint::ShaderPropertyName(w, "_MainTex")};
        if (name == "TeddyBearCustomShader") {
            // Halves the alpha for both restores on this target: 0.3 becomes 0.15. A second such
            // target on the same ray starts from 0.15 and gets 0.075, until Update sets current
            // again.
            current.a *= 0.5f;
            texpaint::DecalColor(w, current);
            if (Decal) texpaint::Restore(target, at, facing, *Decal, main);
            texpaint::DecalColor(w, current);
            if (Decal)
                texpaint::Restore(target, at, facing, *Decal,
                                  {texpaint::DecalSize(w, DecalSize), texpaint::ShaderPropertyName(w, "_SliceGuide")});
            texpaint::ShaderPropertyName(w, "_MainTex");
        } else if (name == "TeddyBearTransparentCutout") {
            if (Decal2) texpaint::Restore(target, at, facing, *Decal2, main);
        } else if (Decal) {
            texpaint::Restore(target, at, facing, *Decal, main);
        }
    }
}

void Painter::Reflect(TypeInfo<Painter>& t) {
    t.Base<Behaviour>()
        .Field("Decal", &Painter::Decal)
        .Field("Decal2", &Painter::Decal2)
        .Field("DecalSize", &Painter::DecalSize)
        .Field("RandomColor", &Painter::RandomColor)
        .Field("colors", &Painter::colors)
        .Field("current", &Painter::current)
        .Field("oneFrame", &Painter::oneFrame);
}

}  // namespace rq
