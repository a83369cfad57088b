#pragma once
// The garage's paint buttons and neon. The colour picker stores the chosen index for the car
// being coloured ("CarColor" + "CarID") and repaints the car through its colour loader at once;
// the neon restarts its light object when it becomes active.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class CarColorLoader;

class ColorPicker : public Behaviour {
public:
    std::vector<Color> Colors;
    std::vector<std::shared_ptr<Texture>> textures;

    void SetColor(int id);
    void SetTexture(int id);

    static void Reflect(TypeInfo<ColorPicker>& t);

private:
    CarColorLoader* FindLoader();
};

class Neon : public Behaviour {
public:
    Ref<Object> neon;
    static void Reflect(TypeInfo<Neon>& t) { t.Base<Behaviour>().Field("neon", &Neon::neon); }

protected:
    void Start() override;
};

}  // namespace rq
