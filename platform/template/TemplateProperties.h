#pragma once
// The vehicle template's properties record: the normal time scale of a drive, the speed from
// which driving counts as over-speed, and the click sound of its buttons. A scene may carry one;
// without it the record's defaults hold.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class TemplateProperties : public Component {
public:
    float timeScale = 1.2f;
    float minimumSpeedForOverSpeed = 60.f;  // km/h
    std::shared_ptr<AudioClip> buttonClickClip;

    // The scene's record, or a record of defaults kept by the world.
    static const TemplateProperties& Get(World& world);

    static void Reflect(TypeInfo<TemplateProperties>& t);
};

}  // namespace rq
