/*
 * Runs the two one-shot trigger points of a mission. Touching the first brings up the offer,
 * accepting it shows the finish object, and touching a finish point opens the closing panel, which
 * either button shuts.
 */
#include "gameplay/missions/MissionPoints.h"

#include "gameplay/world/WorldTags.h"
#include "platform/engine/Showing.h"
#include "platform/engine/components/Renderers.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

namespace {

// The point stays active (its children, a radar entry, keep working) but is spent.
void SwitchOff(Component& point) {
    // Both parts are optional, so a point lacking a box collider or a mesh is handled too.
    if (auto* box = point.GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* mesh = point.GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

}  // namespace

void missions::OnTriggerEnter(Collider& other) {
    // The tag is read from the touching collider itself, not from its parents, so an untagged
    // child collider of the car does not set the point off.
    if (!other.CompareTag(tags::kPlayer)) return;
    SwitchOff(*this);
    SetShown(start, true);
    SetShown(start_ui, true);
}

void missions::apply(Ref<Object>) {
    SetShown(finish, true);
    SetShown(start_ui, false);
}

// The point was already switched off by the touch, so a declined offer does not come up again by
// driving back.
void missions::cancel(Ref<Object>) { SetShown(start_ui, false); }

void missions::Reflect(TypeInfo<missions>& t) {
    t.Base<Behaviour>()
        .Field("start", &missions::start)
        .Field("start_ui", &missions::start_ui)
        .Field("finish", &missions::finish)
        .Operation("apply", &missions::apply)
        .Operation("cancel", &missions::cancel);
}

void finish::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(tags::kPlayer)) return;
    SwitchOff(*this);
    SetShown(finish_ui, true);
}

void finish::apply(Ref<Object>) { SetShown(finish_ui, false); }

void finish::cancel(Ref<Object>) { SetShown(finish_ui, false); }

void finish::Reflect(TypeInfo<finish>& t) {
    t.Base<Behaviour>()
        .Field("finish_ui", &finish::finish_ui)
        .Operation("apply", &finish::apply)
        .Operation("cancel", &finish::cancel);
}

}  // namespace rq
