#pragma once
// The stopwatch of a driving scene: game time since the component started, as
// "minutes : seconds : hundredths". It runs on game time, so it stands still while the game is
// frozen. Minutes are not wrapped into hours.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Culture;
class Text;

class Timer : public Behaviour {
public:
    Ref<Text> timerLabel;
    float starttime = 0.f;
    float timecount = 0.f;
    float time = 0.f;  // kept for the scenes; nothing reads it
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;

    // The label's text: each part at least two digits.
    static std::string Format(const Culture& culture, int minutes, int seconds, int fraction);
    // `timecount` into whole minutes, seconds of the minute and hundredths of the second.
    void Split();

    static void Reflect(TypeInfo<Timer>& t);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace rq
