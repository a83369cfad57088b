/*
 * Moves the object every frame onto the main camera's pointer ray, with the camera's up as roll
 * reference; without a main camera the pose stays as it was.
 */
#include "painting/PointerAim.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/components/Camera.h"

namespace rq {

void PointerAim::Update() {
    Camera* camera = Camera::main(world());
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(InputOf(world()).mousePosition());
    transform().SetPositionAndRotation(ray.origin, Quat::LookRotation(ray.direction, camera->transform().up()));
}

void PointerAim::Reflect(TypeInfo<PointerAim>& t) { t.Base<Behaviour>(); }

}  // namespace rq
