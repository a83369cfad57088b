#pragma once
// Scene pieces that start the advertising service and show adverts from buttons.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class World;

// Initialises the world's advertising service with the game identifier of the settings, test
// mode off.
void InitializeAdverts(World& world);

// Shown between a finished level and the next one.
class PauseScript : public Behaviour {
public:
    std::string SelectNext;  // scene to go on to

    // Loads `SelectNext`, then shows an advert if one is ready.
    void Next();
    static void Reflect(TypeInfo<PauseScript>& t);

protected:
    void Start() override { InitializeAdverts(world()); }
};

// A "watch an advert" button with a notice for when there is none.
class uads : public Behaviour {
public:
    Ref<Object> neterror;

    void pokaz();
    void otmenaerror();
    static void Reflect(TypeInfo<uads>& t);

protected:
    void Start() override { InitializeAdverts(world()); }
};

}  // namespace rq
