/*
 * Places the selected car in the garage and runs the small staging components around it. They work
 * independently: the spawner acts once in Start, the turntable and the billboards on each Update,
 * and the environment switch when it is called.
 */
#include "garage/Showroom.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/components/Camera.h"

namespace rq {

void CarSpawner::Start() {
    ObjToSpawn = PrefsOf(world()).GetInt(keys::kCarSelected, 0);
    spawnPosition = transform().position();
    spawnRotation = transform().rotation();
    if (ObjSelected.empty()) return;
    int index = ObjToSpawn;
    // ObjToSpawn keeps the stored number even when another car is placed: with 10 cars, a stored
    // 12 stays 12 there while index 0 is spawned.
    if (index < 0 || index >= static_cast<int>(ObjSelected.size())) {
        LogOf(world()).Warning("car spawner: no car " + std::to_string(index) + ", placing car 0");
        index = 0;
    }
    const std::shared_ptr<PrefabAsset>& car = ObjSelected[static_cast<size_t>(index)];
    if (!car) return;
    spawned_ = Ref<Object>(InstantiatePrefab(world(), car->path, spawnPosition, spawnRotation));
}

void CarSpawner::Back(std::string lev) { ScenesOf(world()).LoadScene(lev); }

void CarSpawner::Reflect(TypeInfo<CarSpawner>& t) {
    t.Base<Behaviour>()
        .Field("ObjToSpawn", &CarSpawner::ObjToSpawn)
        .Field("ObjSelected", &CarSpawner::ObjSelected)
        .Operation("Back", &CarSpawner::Back);
}

void CarContainerAnimation::Update() {
    Transform& t = transform();
    // Multiplied on the right, so the turn is about the object's own up axis. At 0.5 degrees a
    // full turn takes 720 frames.
    t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(RotationIntensity, Vec3::up));
}

void ChangeEnvironment::ChangeEnvironmentVoid(int i) {
    // Everything is hidden before the index is looked at, so the previous set cannot stay on
    // beside the new one.
    for (const Ref<Object>& e : environment)
        if (Object* o = e.get()) o->SetActive(false);
    if (environment.empty()) return;
    if (i < 0 || i >= static_cast<int>(environment.size())) {
        LogOf(world()).Warning("environment: no set " + std::to_string(i) + ", showing set 0");
        i = 0;
    }
    if (Object* o = environment[static_cast<size_t>(i)].get()) o->SetActive(true);
}

void ChangeEnvironment::Reflect(TypeInfo<ChangeEnvironment>& t) {
    t.Base<Behaviour>()
        .Field("environment", &ChangeEnvironment::environment)
        .Operation("ChangeEnvironmentVoid", &ChangeEnvironment::ChangeEnvironmentVoid);
}

void BilboardRender::Update() {
    // Takes over the camera's rotation rather than aiming at its position, so billboards lie
    // parallel to the screen.
    if (Camera* cam = Camera::main(world())) transform().SetRotation(cam->transform().rotation());
}

}  // namespace rq
