#pragma once
// Panels of a menu scene shown and hidden by its buttons, and the options that change the
// screen and the steering.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class MenuPanelSwitch : public Behaviour {
public:
    void Show(Ref<Object> panel);
    void Hide(Ref<Object> panel);
    static void Reflect(TypeInfo<MenuPanelSwitch>& t);
};

class ScreenSettings : public Behaviour {
public:
    // 0 steering wheel, 1 on-screen buttons, 2 tilting the device.
    void Steering(int mode);
    void ToggleFullScreen();
    static void Reflect(TypeInfo<ScreenSettings>& t);
};

}  // namespace rq
