#pragma once
// Puts its own object on the minimap radar with the given icon when it first starts, and takes
// it off again when the object is destroyed.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class Image;

class makeRadarObject : public Behaviour {
public:
    Ref<Image> image;  // the icon; the radar draws a copy of it

    static void Reflect(TypeInfo<makeRadarObject>& t);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rq
