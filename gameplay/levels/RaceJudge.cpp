/*
 * Decides a race by the first tagged car to touch this trigger. The won and lost flags latch the
 * result, so every later touch is ignored.
 */
#include "gameplay/levels/RaceJudge.h"

#include "platform/audio/AudioComponents.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"

namespace rq {

void RaceJudge::OnTriggerEnter(Collider& other) {
    if (won || lost) return;
    // A car's wheels and body are all colliders of one car: judge by the tagged car itself.
    Transform* t = &other.transform();
    while (t && !t->object().CompareTag("Player") && !t->object().CompareTag(rivalTag)) t = t->parent();
    // The walk ran past the topmost parent without meeting either tag, so something other than a
    // racing car touched the line.
    if (!t) return;
    if (t->object().CompareTag("Player")) {
        won = true;
        if (finishGate) finishGate->SetActive(false);
        return;
    }
    lost = true;
    if (lostPanel) lostPanel->SetActive(true);
    // Stops game time and mutes the sound while the lost panel is up; the player's win changes
    // neither.
    TimeOf(world()).timeScale = 0.f;
    AudioListener::SetVolume(world(), 0.f);
}

void RaceJudge::Reflect(TypeInfo<RaceJudge>& t) {
    t.Base<Behaviour>()
        .Field("rivalTag", &RaceJudge::rivalTag)
        .Field("lostPanel", &RaceJudge::lostPanel)
        .Field("finishGate", &RaceJudge::finishGate)
        .Field("won", &RaceJudge::won)
        .Field("lost", &RaceJudge::lost);
}

}  // namespace rq
