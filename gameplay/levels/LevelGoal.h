#pragma once
// The goal of a numbered level: its text shown when the level starts, until `showSeconds` pass or
// the drive ends (the gameplay handler declares it over, or one of `endPanels` shows), and for
// collecting levels the count of pick-ups taken so far, with the finish gate opened once enough
// are taken.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Object;
class Text;

class LevelGoal : public Behaviour {
public:
    static constexpr float kRecountSeconds = 0.2f;

    Ref<Object> goalPanel;    // shown at the start for `showSeconds`
    float showSeconds = 6.f;  // game time; 0 keeps the panel up
    // The finish menu, a lost race, time up: panels that end the drive without the gameplay handler.
    std::vector<Ref<Object>> endPanels;
    std::string pickupTag;  // empty: nothing to collect
    int required = 0;
    Ref<Object> gate;       // the barrier in front of the finish, hidden once enough are taken
    Ref<Text> counterText;  // "3 / 10"
    int collected = 0;

    static void Reflect(TypeInfo<LevelGoal>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void Recount();
    bool DriveEnded() const;
    int total_ = 0;
    float shownFor_ = 0.f;
    float sinceCount_ = 0.f;
};

}  // namespace rq
