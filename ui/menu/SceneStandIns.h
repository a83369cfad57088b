#pragma once
// Start-up forwarding and the stand-in scenes of the build list: a stand-in names the scene it
// holds the place of, so a player who reaches one knows where they are and how to get back.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Text;

// Loads a scene of the build list, by name, as soon as its scene starts.
class ContinueToScene : public Behaviour {
public:
    std::string scene;

    static void Reflect(TypeInfo<ContinueToScene>& t);

protected:
    void Start() override;
};

// Writes the name of the scene it stands in for into `title`.
class StandInNotice : public Behaviour {
public:
    Ref<Text> title;

    static void Reflect(TypeInfo<StandInNotice>& t);

protected:
    void Start() override;
};

}  // namespace rq
