/*
 * Adapts a layout made for one aspect ratio to the camera's actual one. Compute checks the
 * reference resolution and the camera, derives both ratios and publishes their quotient in a
 * record shared through the world. It then hands each rule in UIObjects to Apply, which reads a
 * position, rotation or scale, passes the chosen axes through Adjust and writes them back.
 * Components such as adjustToScreen use the shared multiplier in their own Start, so it has to be
 * published before they run.
 */
#include "ui/layout/UIResolutionSet.h"

#include <cfloat>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

namespace {

// The tolerance is a millionth of the larger value, but at least eight float epsilons. Ratios
// rounded to thousandths, such as 1.777 and 1.778, therefore still count as different.
bool SameRatio(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.f);
}

// A widget's position is where its rectangle is anchored; any other object's is its world position.
Vector3 ReadPosition(Object& o) {
    if (auto* rect = o.GetComponent<RectTransform>())
        return Vector3(rect->anchoredPosition, o.transform().position().z);
    return o.transform().position();
}

// For a widget only x and y are written; the z that ReadPosition supplied is dropped.
void WritePosition(Object& o, Vector3 p) {
    if (auto* rect = o.GetComponent<RectTransform>()) {
        rect->anchoredPosition = Vector2(p.x, p.y);
        return;
    }
    o.transform().SetPosition(p);
}

}  // namespace

void ObjectCustom::Reflect(RecordInfo<ObjectCustom>& r) {
    r.Field("MainObject", &ObjectCustom::MainObject)
        .Field("transformPropery", &ObjectCustom::transformPropery)
        .Field("direction", &ObjectCustom::direction)
        .Field("Multiply", &ObjectCustom::Multiply);
}

UIResolutionShared& UIResolutionSet::Shared(World& world) { return SharedOf<UIResolutionShared>(world); }

float UIResolutionSet::RoundedRatio(float ratio) {
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 1000.0) / 1000.0);
}

// Works out to v * (M - m). With v = 100, M = 1.2 and m = 0.5, t is 120 and the result 120 - 50 =
// 70; m = 0 gives plain scaling by M. M must not be zero.
float UIResolutionSet::Adjust(float v, float M, float m) {
    const float t = M * v;
    return t + m * t * (-1.f / M);
}

void UIResolutionSet::Compute() {
    // A reference of zero height (or width) has no aspect ratio: say so instead of laying the
    // scene out with infinities.
    if (!(DefaultRes.x > 0.f) || !(DefaultRes.y > 0.f) || !std::isfinite(DefaultRes.x) ||
        !std::isfinite(DefaultRes.y)) {
        LogOf(world()).Error("UIResolutionSet on '" + name() + "': the reference resolution " +
                             std::to_string(DefaultRes.x) + " x " + std::to_string(DefaultRes.y) +
                             " has no aspect ratio; the layout is left as it is");
        return;
    }
    defaultAspectRatio = RoundedRatio(DefaultRes.x / DefaultRes.y);
    // The tag search runs only when no camera is assigned, and the camera found is kept for later
    // calls. Returning without one leaves the shared multiplier untouched.
    if (!UICamera) {
        Object* tagged = FindWithTag(world(), "MainCamera");
        Camera* camera = tagged ? tagged->GetComponent<Camera>() : nullptr;
        if (!camera) {
            LogOf(world()).Info("No Camera found with the tag MainCamera");
            return;
        }
        UICamera = Ref<Camera>(camera);
    }
    Camera& camera = *UICamera;
    if (!camera.orthographic) {
        LogOf(world()).Info("It works for only OrthoGraphic Cameras");
        return;
    }
    currentAspectRatio = RoundedRatio(camera.aspect());
    // orthographicSize is half the visible height: a size of 5 at ratio 1.333 gives 10 by 13.33
    // units.
    screenHeight = 2.f * camera.orthographicSize;
    screenWidth = screenHeight * currentAspectRatio;
    UIResolutionShared& shared = Shared(world());
    shared.isDefaultResolution = SameRatio(currentAspectRatio, defaultAspectRatio);
    // Set before the early return below, so other components get a multiplier on a
    // reference-shaped screen too. A 4:3 screen with a 16:9 reference gives 1.333 / 1.778, about
    // 0.75.
    shared.Multiplier = currentAspectRatio / defaultAspectRatio;
    // This return is needed even though M is 1 here: a rule with a nonzero Multiply would still
    // change its object, by the factor 1 - m.
    if (shared.isDefaultResolution) return;
    // Rules act on the current values, not on stored originals, so a second run compounds: at 0.75
    // with m = 0, 100 becomes 75 and then 56.25.
    for (const ObjectCustom& rule : UIObjects) Apply(rule, shared.Multiplier);
}

void UIResolutionSet::Apply(const ObjectCustom& rule, float M) {
    if (!rule.MainObject) return;
    Object& o = *rule.MainObject;
    const float m = rule.Multiply;
    // Separates which axes change from what is changed: each case below supplies only a way to
    // read and a way to write a vector.
    auto axes = [&](auto read, auto write) {
        auto step = [&](int axis) {
            // Read afresh for each axis, so a later step starts from what the earlier one wrote
            // and does not undo it.
            Vector3 v = read();
            v[axis] = Adjust(v[axis], M, m);
            write(v);
        };
        switch (rule.direction) {
            case Direction::X:
                return step(0);
            case Direction::Y:
                return step(1);
            case Direction::Z:
                return step(2);
            case Direction::XY:
                return step(0), step(1);
            case Direction::YZ:
                return step(1), step(2);
            case Direction::XZ:
                return step(0), step(2);
            case Direction::XYZ:
                return step(0), step(1), step(2);
        }
    };
    Transform& t = o.transform();
    switch (rule.transformPropery) {
        case TransformProperty::POSITION:
            axes([&] { return ReadPosition(o); }, [&](Vector3 v) { WritePosition(o, v); });
            break;
        case TransformProperty::ROTATION:
            // Rotation is adjusted as Euler angles, since scaling quaternion components would not
            // scale the angle.
            axes([&] { return Quat::ToEuler(t.localRotation()); },
                 [&](Vector3 v) { t.SetLocalRotation(Quat::Euler(v)); });
            break;
        case TransformProperty::SCALE:
            axes([&] { return t.localScale(); }, [&](Vector3 v) { t.SetLocalScale(v); });
            break;
    }
}

void UIResolutionSet::Reflect(TypeInfo<UIResolutionSet>& t) {
    t.Base<Behaviour>()
        .Field("UICamera", &UIResolutionSet::UICamera)
        .Field("DefaultRes", &UIResolutionSet::DefaultRes)
        .Field("UIObjects", &UIResolutionSet::UIObjects)
        .Field("screenHeight", &UIResolutionSet::screenHeight)
        .Field("screenWidth", &UIResolutionSet::screenWidth)
        .Field("currentAspectRatio", &UIResolutionSet::currentAspectRatio)
        .Field("defaultAspectRatio", &UIResolutionSet::defaultAspectRatio);
}

}  // namespace rq
