#pragma once
// Staging the car in the garage: the spawner places the selected car, the turntable turns, the
// environment buttons switch the surroundings and billboards face the camera.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneFile.h"

namespace rq {

class CarSpawner : public Behaviour {
public:
    int ObjToSpawn = 0;
    Vector3 spawnPosition{0.f};
    Quaternion spawnRotation = Quat::Identity();
    std::vector<std::shared_ptr<PrefabAsset>> ObjSelected;  // one car per car index

    void Back(std::string lev);
    Object* spawned() const { return spawned_.get(); }
    static void Reflect(TypeInfo<CarSpawner>& t);

protected:
    void Start() override;

private:
    Ref<Object> spawned_;
};

class CarContainerAnimation : public Behaviour {
public:
    float RotationIntensity = 0.5f;  // degrees per frame, whatever the frame rate
    static void Reflect(TypeInfo<CarContainerAnimation>& t) {
        t.Base<Behaviour>().Field("RotationIntensity", &CarContainerAnimation::RotationIntensity);
    }

protected:
    void Update() override;
};

class ChangeEnvironment : public Behaviour {
public:
    std::vector<Ref<Object>> environment;
    void ChangeEnvironmentVoid(int i);
    static void Reflect(TypeInfo<ChangeEnvironment>& t);
};

class BilboardRender : public Behaviour {
public:
    static void Reflect(TypeInfo<BilboardRender>& t) { t.Base<Behaviour>(); }

protected:
    void Update() override;
};

}  // namespace rq
