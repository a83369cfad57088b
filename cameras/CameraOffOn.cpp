/*
 * Switches a driving scene between its views and options by enabling, disabling, showing and
 * hiding objects found by tag or linked in fields. Each view handler in the header hands one row
 * of CameraViews to ApplyView, which sets the indicators, gathers the tagged objects and then
 * switches their components through the small helpers. The option handlers work on their objects
 * directly, without the table. CarViewParts is a separate component that points the panel's two
 * police light links at the current player car, which policeHorn later uses.
 */
#include "cameras/CameraOffOn.h"

#include <vector>

#include "cameras/CameraMove.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/Renderers.h"

namespace rq {

// The header's handlers take these rows by index, 0 to 5, so moving or inserting a row changes
// what a handler does. Whatever the names suggest, the ChangeCamera rows turn the orbit cameras on
// and the RotateCamera rows bring the standard view back. The two sets differ only in their
// indicators, except that InteriorView also shows the hands and OnMouseDown1 hides them.
const std::array<CameraView, 6>& CameraViews() {
    //                     handler        set view hint   In     Free   Main   Rotate hands  cabin  exterior
    static const std::array<CameraView, 6> views{{
        {"InteriorView", 0, 1, true, true, true, false, false, true, true, false},
        {"OnMouseDown1", 1, 1, true, true, true, false, false, false, true, false},
        {"ChangeCamera", 0, 2, false, false, false, false, true, false, false, true},
        {"ChangeCamera1", 1, 2, false, false, false, false, true, false, false, true},
        {"RotateCamera", 0, 0, true, false, false, true, false, false, false, true},
        {"RotateCamera1", 1, 0, true, false, false, true, false, false, false, true},
    }};
    return views;
}

namespace {

template <class C>
void Switch(Object* o, bool on) {
    // Objects that carry the tag but lack the component are passed over.
    if (C* c = o->GetComponent<C>()) c->SetEnabled(on);
}

void SwitchAll(const std::vector<Object*>& objects, bool on, void (*each)(Object*, bool)) {
    for (Object* o : objects) each(o, on);
}

void SwitchCamera(Object* o, bool on) { Switch<Camera>(o, on); }
// The listener goes with its camera, so the sound is heard from the view on screen.
void SwitchCameraAndListener(Object* o, bool on) {
    Switch<Camera>(o, on);
    Switch<AudioListener>(o, on);
}
// Hands are usually skinned; a rigid pair of hands is switched the same way.
void SwitchHands(Object* o, bool on) { Switch<Renderer>(o, on); }
void SwitchMesh(Object* o, bool on) { Switch<MeshRenderer>(o, on); }

}  // namespace

void CameraOffOn::Reflect(TypeInfo<CameraOffOn>& t) {
    t.Base<Behaviour>()
        .Field("cam0", &CameraOffOn::cam0)
        .Field("cam1", &CameraOffOn::cam1)
        .Field("cam2", &CameraOffOn::cam2)
        .Field("cam01", &CameraOffOn::cam01)
        .Field("cam11", &CameraOffOn::cam11)
        .Field("cam21", &CameraOffOn::cam21)
        .Field("cam0Off", &CameraOffOn::cam0Off)
        .Field("cam1Off", &CameraOffOn::cam1Off)
        .Field("camer360", &CameraOffOn::camer360)
        .Field("config", &CameraOffOn::config)
        .Field("config1", &CameraOffOn::config1)
        .Field("driv", &CameraOffOn::driv)
        .Field("driv1", &CameraOffOn::driv1)
        .Field("pilicehorn1", &CameraOffOn::pilicehorn1)
        .Field("pilicehorn2", &CameraOffOn::pilicehorn2)
        .Operation("InteriorView", &CameraOffOn::InteriorView)
        .Operation("OnMouseDown1", &CameraOffOn::OnMouseDown1)
        .Operation("ChangeCamera", &CameraOffOn::ChangeCamera)
        .Operation("ChangeCamera1", &CameraOffOn::ChangeCamera1)
        .Operation("RotateCamera", &CameraOffOn::RotateCamera)
        .Operation("RotateCamera1", &CameraOffOn::RotateCamera1)
        .Operation("tupalangOf", &CameraOffOn::tupalangOf)
        .Operation("shimaIz", &CameraOffOn::shimaIz)
        .Operation("shadovv", &CameraOffOn::shadovv)
        .Operation("shadovv1", &CameraOffOn::shadovv1)
        .Operation("policeHorn", &CameraOffOn::policeHorn)
        .Operation("rulOff", &CameraOffOn::rulOff)
        .Operation("tupalangOfImg", &CameraOffOn::tupalangOfImg)
        .Operation("tupalangOfImg1", &CameraOffOn::tupalangOfImg1)
        .Operation("TupalangOff", &CameraOffOn::TupalangOff)
        .Operation("shaddImg", &CameraOffOn::shaddImg)
        .Operation("shaddImg1", &CameraOffOn::shaddImg1)
        .Operation("rulOffimage", &CameraOffOn::rulOffimage);
}

void CameraOffOn::ApplyView(const CameraView& v) {
    if (v.hidesHint) SetShown(camer360, false);
    // Indexed by set, then by indicator. Only the row's own set is touched: ChangeCamera1, with
    // set 1 and indicator 2, shows cam21 and hides cam01 and cam11, while cam0, cam1 and cam2 keep
    // their state.
    const Ref<Object>* indicators[2][3] = {{&cam0, &cam1, &cam2}, {&cam01, &cam11, &cam21}};
    for (int i = 0; i < 3; ++i) SetShown(*indicators[v.set][i], i == v.indicator);

    // Every lookup first: switching a camera off must not hide an object from the next lookup.
    World& w = world();
    const auto mainCameras = FindGameObjectsWithTag(w, "MainCamera");
    const auto inCameras = FindGameObjectsWithTag(w, "CameraIn");
    const auto freeCameras = FindGameObjectsWithTag(w, "CameraFree");
    const auto rotateCameras = FindGameObjectsWithTag(w, "CameraRotate");
    const auto hands = FindGameObjectsWithTag(w, "hands");
    const auto wheel = FindGameObjectsWithTag(w, "rul");
    const auto dashboard = FindGameObjectsWithTag(w, "tarpeda");
    const auto mirrors = FindGameObjectsWithTag(w, "zerkalo");
    const auto exterior = FindGameObjectsWithTag(w, "detailexterior");

    SwitchAll(inCameras, v.cameraIn, SwitchCameraAndListener);
    SwitchAll(freeCameras, v.cameraFree, SwitchCamera);
    SwitchAll(mainCameras, v.mainCamera, SwitchCameraAndListener);
    for (Object* o : rotateCameras) {
        SwitchCameraAndListener(o, v.cameraRotate);
        // The orbit's behaviours are switched along with its camera, so it does not go on turning
        // while another view is shown.
        Switch<CameraMove>(o, v.cameraRotate);
        Switch<DragCamera>(o, v.cameraRotate);
        // The orbit view shows camer360 only when at least one "CameraRotate" object was found;
        // the other four rows hide it at the top.
        if (v.cameraRotate && v.indicator == 2) SetShown(camer360, true);
    }
    SwitchAll(hands, v.hands, SwitchHands);
    SwitchAll(wheel, v.cabin, SwitchMesh);
    SwitchAll(dashboard, v.cabin, SwitchMesh);
    SwitchAll(mirrors, v.cabin, SwitchMesh);
    SwitchAll(exterior, v.detailExterior, SwitchMesh);
}

void CameraOffOn::tupalangOf() {
    for (Object* o : FindGameObjectsWithTag(world(), "Tupalang"))
        if (auto* p = o->GetComponent<ParticleSystem>()) p->Stop();
}

void CameraOffOn::shimaIz() {
    // Deactivates the whole objects rather than one component on them.
    for (Object* o : FindGameObjectsWithTag(world(), "ShinaIz")) o->SetActive(false);
}

// Serves both shadow handlers. Only the projector component is switched; the objects themselves
// stay active.
void CameraOffOn::SetShadows(bool on) {
    for (Object* o : FindGameObjectsWithTag(world(), "Paojector")) Switch<Projector>(o, on);
}

void CameraOffOn::policeHorn() {
    World& w = world();
    // Each pass makes the same two calls, so the count matters only as zero or not: without a
    // "policeHorn" object the lights keep their state.
    for (size_t i = 0, n = FindGameObjectsWithTag(w, "policeHorn").size(); i < n; ++i) {
        SetShown(pilicehorn1, false);
        SetShown(pilicehorn2, true);
    }
    // Undoes the turn these objects got at start-up.
    for (Object* o : FindGameObjectsWithTag(w, "baloen")) o->transform().Rotate(Vector3(0.f, -20.f, 0.f));
    // Both turns are relative to the present rotation, so every call adds another 20 degrees.
    for (Object* o : FindGameObjectsWithTag(w, "baloen2")) o->transform().Rotate(Vector3(0.f, 20.f, 0.f));
}

// Swaps three linked pairs, hiding the first of each and showing the second, and hides the hands.
// The method has no way back for the pairs; the hands return with InteriorView, the only view row
// that switches them on.
void CameraOffOn::rulOff() {
    SetShown(cam0Off, false);
    SetShown(cam1Off, true);
    SetShown(config, false);
    SetShown(config1, true);
    SetShown(driv, false);
    SetShown(driv1, true);
    for (Object* o : FindGameObjectsWithTag(world(), "hands")) Switch<Renderer>(o, false);
}

}  // namespace rq

namespace rq {

namespace {
// Searches depth first below t for an exact name; t itself is not tested. Each child is checked
// before its own subtree, and that subtree before the next child, so with duplicate names the
// first in this order wins. Returns null when nothing matches.
Object* FindPart(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->object().name() == name) return &c->object();
        if (Object* deeper = FindPart(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void CarViewParts::Reflect(TypeInfo<CarViewParts>& t) {
    t.Base<Behaviour>()
        .Field("views", &CarViewParts::views)
        .Field("policeLightsOff", &CarViewParts::policeLightsOff)
        .Field("policeLightsOn", &CarViewParts::policeLightsOn);
}

void CarViewParts::Update() {
    Object* car = FindWithTag(world(), "Player");
    // The panel is checked before the car is recorded, so a panel linked later still gets the
    // parts of a car that is already there.
    if (!car || car == boundCar_.get() || !views) return;
    // Recorded before the search, so a car without the light parts is searched once and not again
    // every frame. Parts added to the same car afterwards are not picked up.
    boundCar_ = Ref<Object>(car);
    // A car without a light bar keeps what the scene gave.
    if (Object* off = FindPart(car->transform(), policeLightsOff)) views->pilicehorn1 = Ref<Object>(off);
    if (Object* on = FindPart(car->transform(), policeLightsOn)) views->pilicehorn2 = Ref<Object>(on);
}

}  // namespace rq
