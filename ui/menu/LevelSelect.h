#pragma once
// Level lists: the level object group chosen by "LevelID", and the locks over levels not yet
// reached (a level counts as reached once its unlock key reads non-zero).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class LevelLoader : public Behaviour {
public:
    std::vector<Ref<Object>> Levels;

    // Which of `count` objects "LevelID" selects: a value past the end shows the last one, a
    // negative one the first; -1 for an empty list.
    static int Selected(int levelId, int count);

    static void Reflect(TypeInfo<LevelLoader>& t);

protected:
    void Start() override;
};

class LevelSelectManager : public Behaviour {
public:
    std::vector<std::string> levelTags;
    std::vector<Ref<Object>> locks;
    std::vector<bool> levelUnlocked;

    std::string ContentProblem() const override;
    static void Reflect(TypeInfo<LevelSelectManager>& t);

protected:
    void Start() override;
};

}  // namespace rq
