/*
 * Camera helpers that poll input and stored preferences every frame, so a key press or changed
 * setting takes effect without any notification; the scene name is checked only once, at start.
 */
#include "cameras/AuxiliaryCameras.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Camera.h"
#include "platform/render/scene/RenderComponents.h"

namespace rq {

void CameraZoom::Reflect(TypeInfo<CameraZoom>& t) {
    t.Base<Behaviour>().Field("Cam", &CameraZoom::Cam).Field("FOW", &CameraZoom::FOW);
}

// Replaces whatever was assigned to the reflected field with the camera on this same object.
void CameraZoom::Start() { Cam = Ref<Camera>(object().GetComponent<Camera>()); }

void CameraZoom::Update() {
    FOW = InputOf(world()).GetKey("Z") ? 30.f : 45.f;
    // Moves a fraction of the remaining gap each frame, so the zoom slows as it nears its target:
    // at 0.02 s, 45 heading for 30 becomes 44.1.
    if (Cam) Cam->fieldOfView = Lerp(Cam->fieldOfView, FOW, TimeOf(world()).deltaTime * 3.f);
}

void CameraLoadOptions::Reflect(TypeInfo<CameraLoadOptions>& t) {
    t.Base<Behaviour>().Field("Bloom", &CameraLoadOptions::Bloom);
}

void CameraLoadOptions::Update() {
    if (!Bloom) return;
    // Only 0 and 1 mean something; any other stored value leaves the effect as it is.
    const int stored = PrefsOf(world()).GetInt(keys::kBloom, 0);
    // Zero is also the default, so bloom goes off when nothing has been stored.
    if (stored == 0) Bloom->SetEnabled(false);
    if (stored == 1) Bloom->SetEnabled(true);
}

void MenuCamera::Reflect(TypeInfo<MenuCamera>& t) { t.Base<Behaviour>(); }

void MenuCamera::Start() {
    // Matches "Garage" anywhere in the name, case-sensitively, and deactivates the whole object.
    if (ScenesOf(world()).activeSceneName().find("Garage") != std::string::npos) object().SetActive(false);
}

void VehicleCameraConfig::Reflect(TypeInfo<VehicleCameraConfig>& t) {
    t.Base<Component>()
        .Field("distance", &VehicleCameraConfig::distance)
        .Field("height", &VehicleCameraConfig::height)
        .Field("reverseCam", &VehicleCameraConfig::reverseCam);
}

}  // namespace rq
