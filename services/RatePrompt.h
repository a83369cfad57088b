#pragma once
// The rate-us question on the main menu. From the start named by the setting "rate.askFromStart"
// (0: never) it comes up once a run until the player says yes: "Rate now" opens the game's store
// page and sends "yes" to the promotion services ("OnRateClicked", which remembers it in "rated"),
// "Not now" sends "no" and the question comes back on a later start.

#include <string>

#include "platform/engine/Component.h"

namespace rq {

class Text;

struct RatePromptShared {
    bool askedThisRun = false;
};

class RatePrompt : public Behaviour {
public:
    static constexpr int kDefaultAskFromStart = 3;

    Ref<Object> panel;
    Ref<Text> message;  // shows the configuration's `rateText`

    void Rate();
    void Later();
    bool ShouldAsk();

    static void Reflect(TypeInfo<RatePrompt>& t);

protected:
    void Start() override;

private:
    void Answer(const std::string& answer);
};

}  // namespace rq
