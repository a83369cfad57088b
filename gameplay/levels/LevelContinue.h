#pragma once
// A failed drive in a numbered level may go on for a free life instead of starting again. While
// the failure panel is up (the drive ended in the water or out of fuel, or the countdown ran out)
// it offers "Continue" as long as the player holds lives. Continuing spends one, puts the car back
// at the last safe point of the course it passed (upright, stopped, the engine running), tops the
// tank up and lets the clock go on; a countdown that ran out starts again from `extraSeconds`. The
// tank comes back to `minimumEnergy`, or in a level on a short tank (the gameplay handler's
// `startingEnergy`) to that tank: a fuller one would make the level's fuel cans pointless. A lost race stays lost: who
// crossed the line first cannot be taken back.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Object;
class myTimer;

class LevelContinue : public Behaviour {
public:
    // x, y, z and the road's heading in degrees, in course order; the first is the start. Bridges,
    // ramps and barriers have none, so a car put back never lands on or in them.
    std::vector<Vector4> safePoints;
    float reachRadius = 12.f;    // a point counts as passed once the car comes this near
    float minimumEnergy = 60.f;  // a level without a tank of its own
    float extraSeconds = 20.f;
    std::vector<Ref<Object>> failurePanels;    // hidden when the drive goes on
    std::vector<Ref<Object>> continueButtons;  // shown while lives are held
    std::vector<Ref<Object>> noLivesNotes;     // in their place without lives: where lives come from
    Ref<Object> gameplayCanvas;                // the HUD, shown again
    Ref<myTimer> countdown;                    // a timed level's countdown
    int lastSafePoint = 0;                     // index of the last safe point passed
    int continues = 0;                         // lives spent in this drive

    // The drive has failed: it ended other than by winning, or the countdown ran out.
    bool Failed() const;
    // Spends a life and goes on; does nothing unless the drive failed and a life is held.
    void Continue();
    // What the tank is topped up to on a Continue.
    float ContinueEnergy() const;

    static void Reflect(TypeInfo<LevelContinue>& t);

protected:
    void Update() override;

private:
    void FollowProgress();
    void PutCarBack(Object& car);
};

}  // namespace rq
