/*
 * Takes the frame's game time off myCoolTimer, writes what is left to the text found at start and,
 * once the count is below zero, switches the screens and stops time and sound.
 */
#include "gameplay/timers/myTimer.h"

#include "gameplay/timers/DisplayCulture.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/Culture.h"
#include "platform/engine/Object.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

// Replaces whatever a scene has set in timerText.
void myTimer::Start() { timerText = Ref<Text>(GetComponent<Text>()); }

void myTimer::Update() {
    myCoolTimer -= TimeOf(world()).deltaTime;
    if (Text* text = timerText.get()) text->text = DisplayCulture(world()).FormatFixed0(myCoolTimer);
    // Exactly zero still counts as running; the end comes on the first frame below it.
    if (myCoolTimer >= 0.f) return;
    // Repeated every frame once the time is up, so nothing can bring the drive back.
    SetShown(GameEnd, true);
    SetShown(GameCan, false);
    SetShown(TimerText, false);
    TimeOf(world()).timeScale = 0.f;
    AudioListener::SetPause(world(), true);
}

void myTimer::Reflect(TypeInfo<myTimer>& t) {
    t.Base<Behaviour>()
        .Field("GameEnd", &myTimer::GameEnd)
        .Field("GameCan", &myTimer::GameCan)
        .Field("TimerText", &myTimer::TimerText)
        .Field("myCoolTimer", &myTimer::myCoolTimer)
        .Field("timerText", &myTimer::timerText);
}

}  // namespace rq
