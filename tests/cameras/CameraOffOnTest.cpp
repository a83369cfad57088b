// The view panel: the six view handlers against a scene with one object of every tag, and the
// view options.

#include <gtest/gtest.h>

#include <map>

#include "cameras/CameraMove.h"
#include "cameras/CameraOffOn.h"
#include "cameras/CameraViewComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/Renderers.h"

using namespace rq;

namespace {

// Checks the panel that switches between camera views by turning components on and off in a scene
// of tagged objects. Views builds that scene, with one object for each tag, two sets of three
// indicators and a hint, and links the indicators to the panel's fields. The tests call a handler,
// by name or directly, and read the enabled flags back through the tag map. For the six views the
// expected switches come from CameraViews(), so a changed row there changes what is expected here.
// The view handlers leave the tagged objects themselves active.
struct Views {
    World w;
    CameraOffOn* panel = nullptr;
    std::map<std::string, Object*> tagged;
    // Indexed by set, then by view within the set, in the same order as the panel's fields in the
    // constructor.
    Object* ind[2][3] = {};
    Object* hint = nullptr;

    Views() {
        RegisterCameraViewComponents(w.types());
        RegisterAudioComponents(w.types());
        for (const char* tag : {"MainCamera", "CameraIn", "CameraRotate"}) {
            Object& o = Tagged(tag);
            o.AddComponent<Camera>();
            o.AddComponent<AudioListener>();
        }
        // The free camera has no AudioListener, so asking On for one here would dereference null.
        Tagged("CameraFree").AddComponent<Camera>();
        tagged["CameraRotate"]->AddComponent<CameraMove>();
        tagged["CameraRotate"]->AddComponent<DragCamera>();
        Tagged("hands").AddComponent<SkinnedMeshRenderer>();
        for (const char* tag : {"rul", "tarpeda", "zerkalo", "detailexterior"})
            Tagged(tag).AddComponent<MeshRenderer>();

        panel = w.CreateObject("Panel").AddComponent<CameraOffOn>();
        // Pointers to the six separate fields let one loop create and link the indicators. The
        // second index must agree with CameraView::indicator, or the table test compares the wrong
        // objects.
        Ref<Object>* fields[2][3] = {{&panel->cam0, &panel->cam1, &panel->cam2},
                                     {&panel->cam01, &panel->cam11, &panel->cam21}};
        for (int s = 0; s < 2; ++s)
            for (int v = 0; v < 3; ++v) {
                ind[s][v] = &w.CreateObject("indicator");
                *fields[s][v] = Ref<Object>(ind[s][v]);
            }
        hint = &w.CreateObject("camer360");
        panel->camer360 = Ref<Object>(hint);
        w.Step();
    }
    // The tag doubles as the object's name and as its key in the map. Making a second object with
    // the same tag leaves the first in the world, but the map then finds only the newer one.
    Object& Tagged(const char* tag) {
        Object& o = w.CreateObject(tag);
        o.SetTag(tag);
        tagged[tag] = &o;
        return o;
    }
    // The tag must have been made through Tagged and its object must carry a C, since both lookups
    // are dereferenced unchecked.
    template <class C>
    bool On(const char* tag) {
        return tagged[tag]->GetComponent<C>()->enabled();
    }
};

// Each view gets a fresh scene, so nothing an earlier handler switched can make a later one pass.
TEST(CameraOffOn, TheSixViewsSwitchWhatTheTableSays) {
    for (const CameraView& v : CameraViews()) {
        Views s;
        // Start from the opposite of every switch, so each one must be set by the handler.
        s.tagged["CameraIn"]->GetComponent<Camera>()->SetEnabled(!v.cameraIn);
        // Called by its name in the table, so the test also covers that the name is registered as
        // an operation.
        s.w.CallOperation(*s.panel, v.handler);
        const char* h = v.handler;
        EXPECT_EQ(s.On<Camera>("CameraIn"), v.cameraIn) << h;
        EXPECT_EQ(s.On<AudioListener>("CameraIn"), v.cameraIn) << h;
        EXPECT_EQ(s.On<Camera>("CameraFree"), v.cameraFree) << h;
        EXPECT_EQ(s.On<Camera>("MainCamera"), v.mainCamera) << h;
        EXPECT_EQ(s.On<AudioListener>("MainCamera"), v.mainCamera) << h;
        EXPECT_EQ(s.On<Camera>("CameraRotate"), v.cameraRotate) << h;
        EXPECT_EQ(s.On<AudioListener>("CameraRotate"), v.cameraRotate) << h;
        EXPECT_EQ(s.On<CameraMove>("CameraRotate"), v.cameraRotate) << h;
        EXPECT_EQ(s.On<DragCamera>("CameraRotate"), v.cameraRotate) << h;
        EXPECT_EQ(s.On<SkinnedMeshRenderer>("hands"), v.hands) << h;
        for (const char* cabin : {"rul", "tarpeda", "zerkalo"}) EXPECT_EQ(s.On<MeshRenderer>(cabin), v.cabin) << h;
        EXPECT_EQ(s.On<MeshRenderer>("detailexterior"), v.detailExterior) << h;
        // A handler changes only its own set. With set 0 and indicator 1, ind[0][1] stays on,
        // ind[0][0] and ind[0][2] go off, and the three of set 1 keep the active state they were
        // created with.
        for (int set = 0; set < 2; ++set)
            for (int view = 0; view < 3; ++view)
                EXPECT_EQ(s.ind[set][view]->activeSelf(), set != v.set || view == v.indicator)
                    << h << " indicator " << set << view;
        // The hint goes with the third indicator of either set and is hidden in the other views.
        EXPECT_EQ(s.hint->activeSelf(), v.indicator == 2) << h;
        for (auto& [tag, o] : s.tagged) EXPECT_TRUE(o->activeSelf()) << h << " keeps " << tag << " findable";
    }
}

TEST(CameraOffOn, ViewChangesKeepTheOrbitCamerasStateAndHandsComeBackOnlyThroughTheFirstInteriorView) {
    Views s;
    auto* cm = s.tagged["CameraRotate"]->GetComponent<CameraMove>();
    s.panel->ChangeCamera();
    s.panel->ChangeCamera();
    EXPECT_TRUE(s.hint->activeSelf()) << "twice leaves the state of once";
    EXPECT_TRUE(cm->enabled());
    // Values the camera would not hold by chance, so any write during the five disabled frames
    // shows up.
    cm->x = 123.f;
    cm->myCoolTimer = 7.f;
    s.panel->RotateCamera();
    EXPECT_FALSE(cm->enabled());
    s.w.RunFrames(5);
    EXPECT_EQ(cm->x, 123.f);
    EXPECT_EQ(cm->myCoolTimer, 7.f) << "a disabled orbit camera keeps its timer";

    // Both calls show the interior camera, but OnMouseDown1 is the one that hides the hands again.
    s.panel->InteriorView();
    EXPECT_TRUE(s.On<SkinnedMeshRenderer>("hands"));
    s.panel->OnMouseDown1();
    EXPECT_FALSE(s.On<SkinnedMeshRenderer>("hands"));
    EXPECT_TRUE(s.On<Camera>("CameraIn"));
}

// The scene has no tagged objects and the panel's fields are empty, so every lookup in a handler
// comes back with nothing. The view loop only needs to get through; the options must also report
// that the operation was found.
TEST(CameraOffOn, MissingTagsAndFieldsAreSkipped) {
    World w;
    RegisterCameraViewComponents(w.types());
    auto* panel = w.CreateObject("Panel").AddComponent<CameraOffOn>();
    for (const CameraView& v : CameraViews()) w.CallOperation(*panel, v.handler);
    for (const char* op : {"tupalangOf", "shimaIz", "shadovv", "shadovv1", "policeHorn", "rulOff"})
        EXPECT_TRUE(w.CallOperation(*panel, op)) << op;
    panel->shaddImg(nullptr);
}

TEST(CameraOffOn, Options) {
    Views s;
    Object& dust = s.Tagged("Tupalang");
    auto* particles = dust.AddComponent<ParticleSystem>();
    // Must be playing first, or the check after tupalangOf would pass without it doing anything.
    particles->Play();
    Object& tracks = s.Tagged("ShinaIz");
    auto* shadow = s.Tagged("Paojector").AddComponent<Projector>();
    Object& balloon = s.Tagged("baloen");
    Object& balloon2 = s.Tagged("baloen2");
    Object& light1 = s.w.CreateObject("light1");
    Object& light2 = s.w.CreateObject("light2");
    // One light on and one off, so a swap can be told from switching both the same way.
    light2.SetActive(false);
    s.panel->pilicehorn1 = Ref<Object>(&light1);
    s.panel->pilicehorn2 = Ref<Object>(&light2);

    s.panel->tupalangOf();
    EXPECT_FALSE(particles->isPlaying());
    // The tracks are hidden by deactivating the whole object, while the shadow below is switched
    // through its Projector component alone.
    s.panel->shimaIz();
    EXPECT_FALSE(tracks.activeSelf());
    s.panel->shadovv1();
    EXPECT_FALSE(shadow->enabled());
    s.panel->shadovv();
    EXPECT_TRUE(shadow->enabled());

    s.panel->policeHorn();  // no light bar holder: the lights stay, the balloons still turn
    EXPECT_TRUE(light1.activeSelf());
    // The two balloons turn 20 degrees in opposite directions: 0 - 20 reads back as 340, and 0 +
    // 20 as 20.
    EXPECT_NEAR(balloon.transform().eulerAngles().y, 340.f, 1e-3f);
    EXPECT_NEAR(balloon2.transform().eulerAngles().y, 20.f, 1e-3f);
    // An object with this tag is what lets the lights change. Nothing else differs from the call
    // before, which left them alone.
    s.Tagged("policeHorn");
    s.panel->policeHorn();
    EXPECT_FALSE(light1.activeSelf());
    EXPECT_TRUE(light2.activeSelf());

    s.panel->rulOff();
    EXPECT_FALSE(s.On<SkinnedMeshRenderer>("hands"));
    // Both handlers act on the object passed in. light2 is on after the swap above, so the first
    // call has something to hide and the second brings it back.
    s.panel->shaddImg1(Ref<Object>(&light2));
    EXPECT_FALSE(light2.activeSelf());
    s.panel->tupalangOfImg1(Ref<Object>(&light2));
    EXPECT_TRUE(light2.activeSelf());
}

// The test never fills in the panel's two light fields itself. If the lights swap, CarViewParts
// must have found them under the new player car and handed them to the panel.
TEST(CarViewParts, TheLightBarOfEachNewCarIsTheOnePoliceLightsSwitch) {
    World w;
    RegisterCameraViewComponents(w.types());
    Object& panelObject = w.CreateObject("Panel");
    auto* panel = panelObject.AddComponent<CameraOffOn>();
    panelObject.AddComponent<CarViewParts>()->views = Ref<CameraOffOn>(panel);
    Object& car = w.CreateObject("PlayerCar");
    car.SetTag("Player");
    Object& bar = w.CreateObject("PoliceLights", &car.transform());
    bar.SetTag("policeHorn");
    Object& off = w.CreateObject("PoliceLightsOff", &bar.transform());
    Object& on = w.CreateObject("PoliceLightsOn", &bar.transform());
    // The lit version starts hidden, the opposite of what one press must leave.
    on.SetActive(false);
    // The step has to come before policeHorn, since it is when CarViewParts picks up the car's
    // light bar.
    w.Step();
    panel->policeHorn();
    EXPECT_FALSE(off.activeSelf());
    EXPECT_TRUE(on.activeSelf());
}

}  // namespace
