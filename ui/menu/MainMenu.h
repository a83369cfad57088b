#pragma once
// Loading a scene by its name with a loading indicator, and quitting, for the menu's buttons.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class MainMenu : public Behaviour {
public:
    Ref<Object> Loading;  // shown while a scene loads

    // A name the build list does not know is refused: the indicator is hidden again.
    void LoadLevel(std::string name);
    void Exit();

    static void Reflect(TypeInfo<MainMenu>& t);
};

}  // namespace rq
