#pragma once
// The start-up scene never strands the player: once the menu is marked as requested, no load has
// started and no menu advertisement is up or on its way, this loads the menu scene. That covers
// a document that came too late, none applied at all, and an advertisement shown, closed or
// tapped; on a return to the start-up scene it goes straight on to the menu.

#include <string>

#include "platform/engine/Component.h"

namespace rq {

class StartupLoader : public Behaviour {
public:
    std::string menuScene = "MainMenu";  // used when no presenter names one
    bool loadStarted = false;            // run time

    static void Reflect(TypeInfo<StartupLoader>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void TryLoad();
};

}  // namespace rq
