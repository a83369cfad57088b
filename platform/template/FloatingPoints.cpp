/*
 * Shows a short-lived text above an object. Spawn builds a root with a Canvas and a FloatingPoints
 * plus a child holding the Text, and Update then ages it, lifts it, fades it and projects its
 * world position onto the canvas until it destroys itself. Update looks the label up as the root's
 * first child, so it depends on the hierarchy Spawn lays down.
 */
#include "platform/template/FloatingPoints.h"

#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

FloatingPoints* FloatingPoints::Spawn(World& world, Object& follow, const std::string& text) {
    SuspendActivation(world);  // the fields are set before the first Update sees them
    Object& root = CreateObject(world, "FloatingPoints");
    root.transform().SetPosition(follow.transform().position() + Vec3::up * 2.f);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 50;
    auto* points = root.AddComponent<FloatingPoints>();
    points->text = text;
    points->follow = Ref<Object>(&follow);

    Object& label = CreateObject(world, "Text", &root.transform());
    auto* rect = label.AddComponent<RectTransform>();
    // Both anchors sit in the zero corner, so Update can write a scaled screen position straight
    // into anchoredPosition.
    rect->anchorMin = rect->anchorMax = Vector2(0.f, 0.f);
    rect->sizeDelta = Vector2(200.f, 60.f);
    auto* t = label.AddComponent<Text>();
    t->text = text;
    t->fontSize = 36;
    t->alignment = TextAnchor::MiddleCenter;
    // A text that starts with a minus is a loss and turns red; others, such as "+5", are gold.
    t->color = text.rfind('-', 0) == 0 ? Color(1.f, 0.25f, 0.2f, 1.f) : Color(1.f, 0.85f, 0.1f, 1.f);
    t->raycastTarget = false;
    ResumeActivation(world);
    return points;
}

void FloatingPoints::Update() {
    age_ += TimeOf(world()).deltaTime;
    // Tested before the fade divides by lifetime, so a lifetime of 0 ends here.
    if (age_ >= lifetime) {
        Destroy(world(), &object());
        return;
    }
    Vector3 base = follow ? follow->transform().position() : transform().position() - Vec3::up * (age_ * riseSpeed);
    // At 0.6 s with riseSpeed 1.5 the text is 2 + 0.9 = 2.9 above the followed object.
    transform().SetPosition(base + Vec3::up * (2.f + age_ * riseSpeed));

    Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (!child) return;
    auto* label = child->object().GetComponent<Text>();
    if (label) {
        label->text = text;
        // 0.3 s into a lifetime of 1.2 s leaves an alpha of 0.75.
        label->color.a = 1.f - age_ / lifetime;
    }
    auto* rect = child->object().GetComponent<RectTransform>();
    auto* canvas = GetComponent<Canvas>();
    Camera* camera = Camera::main(world());
    if (!rect || !canvas || !camera) return;
    Vector3 screen = camera->WorldToScreenPoint(transform().position());
    float scale = canvas->scaleFactor();
    if (screen.z <= 0.f || scale <= 0.f) {
        if (label) label->color.a = 0.f;  // behind the camera
        return;
    }
    // Screen pixels become canvas units: x 960 at scale 1.5 gives 640.
    rect->anchoredPosition = Vector2(screen.x, screen.y) / scale;
}

void FloatingPoints::Reflect(TypeInfo<FloatingPoints>& t) {
    t.Base<Behaviour>()
        .Field("text", &FloatingPoints::text)
        .Field("follow", &FloatingPoints::follow)
        .Field("lifetime", &FloatingPoints::lifetime)
        .Field("riseSpeed", &FloatingPoints::riseSpeed);
}

}  // namespace rq
