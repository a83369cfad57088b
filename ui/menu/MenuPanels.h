#pragma once
// The small components of the menu scenes: the second menu panel and the page buttons, the
// scene button that picks the drive, the skip button, the coin total, Return to go on, and the
// markers scenes carry.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

class Text;

class klas : public Behaviour {
public:
    // Hides a shown panel; never shows one.
    void EXT(Ref<Object> activeMenu);
    void menuu();
    void More();
    void Star();
    void Youtube();
    void Vk();
    void Fb();
    void Quit();

    static void Reflect(TypeInfo<klas>& t);
};

class cocial : public Behaviour {
public:
    void fb();
    void vk();
    void tube();
    static void Reflect(TypeInfo<cocial>& t);
};

class linkmore : public Behaviour {
public:
    void yak();
    void du();
    void se();
    void chor();
    void panj();
    void shish();
    static void Reflect(TypeInfo<linkmore>& t);
};

// A click on its object keeps `sceneName` as the scene the next drive starts in.
class SelectScene : public Behaviour, public PointerHandler {
public:
    std::string sceneName;
    void OnPointerClick(const PointerEventData&) override;
    static void Reflect(TypeInfo<SelectScene>& t);
};

// A click on its object hides the object.
class ButtonSkip : public Behaviour, public PointerHandler {
public:
    void OnPointerClick(const PointerEventData&) override;
    static void Reflect(TypeInfo<ButtonSkip>& t) { t.Base<Behaviour>(); }
};

// Return loads `scene` (a build-list name).
class ChangeSceneWithReturn : public Behaviour {
public:
    std::string scene;
    static void Reflect(TypeInfo<ChangeSceneWithReturn>& t);

protected:
    void Update() override;
};

class DisplayTotal : public Behaviour {
public:
    // Writes the total only when it changed; without a text widget it does nothing.
    void Display(int totalCoins);
    static void Reflect(TypeInfo<DisplayTotal>& t);

private:
    Ref<Text> label;
};

class CanvasElements : public Behaviour {
public:
    static void Reflect(TypeInfo<CanvasElements>& t) { t.Base<Behaviour>(); }
};

class MagicBox : public Behaviour {
public:
    float score = 5000.f;
    static void Reflect(TypeInfo<MagicBox>& t) { t.Base<Behaviour>().Field("score", &MagicBox::score); }
};

// Moves a display car with W, S, A and D by fixed steps per frame.
class CarController : public Behaviour {
public:
    float CarMaxSpeed = 0.1f;
    float CarTorque = 0.1f;
    float CarBrakeTorque = 0.1f;
    float TuningSpeed = 0.f;
    float TuningTorque = 0.f;
    float TuningBrake = 0.f;
    static void Reflect(TypeInfo<CarController>& t);

protected:
    void Update() override;
};

}  // namespace rq
