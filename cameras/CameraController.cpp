#include "cameras/CameraController.h"

#include "platform/engine/World.h"

namespace rq {

void CameraController::Reflect(TypeInfo<CameraController>& t) {
    t.Base<Behaviour>()
        .Field("Target", &CameraController::Target)
        .Field("FollowIntensity", &CameraController::FollowIntensity);
}

void CameraController::Update() {
    Object* player = world().FindWithTag("Player");
    Target = player ? Ref<Transform>(&player->transform()) : Ref<Transform>();
    if (!Target) return;
    float t = Clamp01(FollowIntensity * world().time().deltaTime);
    Vector3 current = transform().position();
    transform().SetPosition(current + (Target->position() - current) * t);
    transform().SetRotation(glm::slerp(transform().rotation(), Quat::Identity(), t));
}

void RegisterCameraComponents(TypeRegistry& registry) { registry.Register<CameraController>("CameraController"); }

}  // namespace rq
