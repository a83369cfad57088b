#pragma once
// Keyboard shortcuts of the scenes: restart by loading a scene, and two ways to quit the app.
// Key names are the input backend's (SDL's) names, "R", "Escape", ...

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class RestartScene : public Behaviour {
public:
    std::string RestartKey = "R";
    std::string Scene;  // name of the scene to load

    static void Reflect(TypeInfo<RestartScene>& t);

protected:
    void Update() override;
};

class Quit : public Behaviour {
public:
    std::string esc;  // set by the scene; no key while empty

    static void Reflect(TypeInfo<Quit>& t);

protected:
    void Update() override;
};

// Quits while Escape is held; on Android the back button arrives as "AC Back".
class ExitDemo : public Behaviour {
public:
    static constexpr const char* kEscapeKey = "Escape";
    static constexpr const char* kBackKey = "AC Back";

    static void Reflect(TypeInfo<ExitDemo>& t) { t.Base<Behaviour>(); }

protected:
    void Update() override;
};

// Asks the app to end after this frame (see platform/engine/AppQuit.h).
void RequestAppQuit(World& world);

}  // namespace rq
