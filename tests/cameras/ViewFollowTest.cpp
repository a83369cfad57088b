// What follows the view that is on: taps on the scene go through the camera that draws when no
// "MainCamera" is on (the interior view), and the audio listener sits on the camera that is on.

#include <gtest/gtest.h>

#include "cameras/CameraOffOn.h"
#include "cameras/CameraViewComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/SilentAudioService.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/physics/components/Colliders.h"
#include "platform/physics/components/PhysicsWorld.h"

using namespace rq;

namespace {

class TapCounter : public Behaviour {
public:
    int taps = 0;
    void OnMouseDown() override { ++taps; }
};

struct Cabin {
    World w;
    ScriptedInput input;
    Object *mainCam = nullptr, *inCam = nullptr;
    CameraOffOn* panel = nullptr;
    TapCounter* button = nullptr;

    Cabin() {
        RegisterPhysicsComponents(w.types());
        RegisterAudioComponents(w.types());
        RegisterCameraViewComponents(w.types());
        Physics(w);
        w.input().SetSource(&input);
        mainCam = &w.CreateObject("Main Camera");
        mainCam->SetTag("MainCamera");
        mainCam->transform().SetPosition({0, 0, -20});
        mainCam->transform().SetEulerAngles({0, 90, 0});  // looking away from the button
        mainCam->AddComponent<Camera>();
        mainCam->AddComponent<AudioListener>();
        inCam = &w.CreateObject("Interior");
        inCam->SetTag("CameraIn");
        inCam->transform().SetPosition({0.5f, 1.f, 0});
        inCam->AddComponent<Camera>()->SetEnabled(false);
        inCam->AddComponent<AudioListener>()->SetEnabled(false);
        Object& b = w.CreateObject("DashboardButton");
        b.transform().SetPosition({0.5f, 1.f, 3});
        b.AddComponent<BoxCollider>();
        button = b.AddComponent<TapCounter>();
        panel = w.CreateObject("Panel").AddComponent<CameraOffOn>();
        w.Step();
    }
    void Tap() {
        InputEvent e;
        e.kind = InputEvent::Kind::MouseDown;
        e.position = {640, 360};
        input.Push(e);
        w.Step();
        e.kind = InputEvent::Kind::MouseUp;
        input.Push(e);
        w.Step();
    }
};

TEST(ViewFollow, TapsGoThroughTheInteriorCameraWhenNoMainCameraIsOn) {
    Cabin c;
    c.Tap();
    EXPECT_EQ(c.button->taps, 0) << "the main camera looks elsewhere";
    c.panel->InteriorView();
    c.Tap();
    EXPECT_EQ(c.button->taps, 1);
    c.panel->RotateCamera();
    c.Tap();
    EXPECT_EQ(c.button->taps, 1);
}

TEST(ViewFollow, TheListenerMovesWithTheCameraThatIsOn) {
    Cabin c;
    auto& audio = static_cast<SilentAudioService&>(Audio(c.w));
    c.w.Step();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(0, 0, -20));
    c.panel->InteriorView();
    c.w.Step();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(0.5f, 1.f, 0));
    // A listener left on by a scene on a switched-off camera still stays quiet.
    c.mainCam->GetComponent<AudioListener>()->SetEnabled(true);
    c.w.Step();
    EXPECT_EQ(audio.ListenerPosition(), Vector3(0.5f, 1.f, 0));
}

}  // namespace
