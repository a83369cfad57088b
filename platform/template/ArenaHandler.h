#pragma once
// The vehicle template's arena handler: in arena scenes, the opponent cars and how many of them
// the player has destroyed.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class ArenaHandler : public Behaviour {
public:
    int destroyedCars = 0;
    std::vector<Ref<Object>> opponentCars;

    void CarDestroyed() { ++destroyedCars; }

    static ArenaHandler* Find(World& world);
    static void Reflect(TypeInfo<ArenaHandler>& t) {
        t.Base<Behaviour>()
            .Field("destroyedCars", &ArenaHandler::destroyedCars)
            .Field("opponentCars", &ArenaHandler::opponentCars)
            .Operation("CarDestroyed", &ArenaHandler::CarDestroyed);
    }
};

}  // namespace rq
