#pragma once
// The buttons of a level's finish panel: on to the next level, back to its level list.

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class LevelNavigation : public Behaviour {
public:
    int nextScene = -1;  // build index of the next level; -1: none (the last level)
    int listScene = 2;   // build index of the level list this level is on

    void NextLevel();
    void LevelList();
    static void Reflect(TypeInfo<LevelNavigation>& t);
};

}  // namespace rq
