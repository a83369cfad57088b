#pragma once
// The view panel of a driving scene: the standard view (cameras tagged "MainCamera"), the
// interior view ("CameraIn" and "CameraFree", with the cabin drawn and the exterior details
// hidden) and the orbit view ("CameraRotate"), each in two handler sets that update their own
// indicators; plus the view options (particles, tyre tracks, projector shadows, police lights,
// steering wheel). Which view is on lives only in what is enabled in the scene.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Showing.h"

namespace rq {

// One row of the view table: what a view handler switches on (true) and off (false).
struct CameraView {
    const char* handler;
    int set;        // 0: indicators cam0/cam1/cam2, 1: cam01/cam11/cam21
    int indicator;  // 0 standard, 1 interior, 2 orbit
    bool hidesHint;
    bool cameraIn, cameraFree, mainCamera, cameraRotate, hands, cabin, detailExterior;
};
const std::array<CameraView, 6>& CameraViews();

class CameraOffOn : public Behaviour {
public:
    Ref<Object> cam0, cam1, cam2;
    Ref<Object> cam01, cam11, cam21;
    Ref<Object> cam0Off, cam1Off;
    Ref<Object> camer360;
    Ref<Object> config, config1;
    Ref<Object> driv, driv1;
    Ref<Object> pilicehorn1, pilicehorn2;

    // Views.
    void InteriorView() { ApplyView(CameraViews()[0]); }
    void OnMouseDown1() { ApplyView(CameraViews()[1]); }
    void ChangeCamera() { ApplyView(CameraViews()[2]); }
    void ChangeCamera1() { ApplyView(CameraViews()[3]); }
    void RotateCamera() { ApplyView(CameraViews()[4]); }
    void RotateCamera1() { ApplyView(CameraViews()[5]); }
    void ApplyView(const CameraView& view);

    // Options.
    void tupalangOf();
    void shimaIz();
    void shadovv() { SetShadows(true); }
    void shadovv1() { SetShadows(false); }
    void policeHorn();
    void rulOff();
    void tupalangOfImg(Ref<Object> img) { SetShown(img, false); }
    void tupalangOfImg1(Ref<Object> img) { SetShown(img, true); }
    void TupalangOff(Ref<Object> img) { SetShown(img, false); }
    void shaddImg(Ref<Object> img) { SetShown(img, true); }
    void shaddImg1(Ref<Object> img) { SetShown(img, false); }
    void rulOffimage(Ref<Object> rulimgoff) { SetShown(rulimgoff, false); }

    static void Reflect(TypeInfo<CameraOffOn>& t);

protected:
    void OnMouseDown() override { InteriorView(); }

private:
    void SetShadows(bool on);
};

// Points the view panel at the parts of whichever player car drives (cars are spawned at run
// time, so the scene cannot): the police light bar's idle and lit states, found by name.
class CarViewParts : public Behaviour {
public:
    Ref<CameraOffOn> views;
    std::string policeLightsOff = "PoliceLightsOff";
    std::string policeLightsOn = "PoliceLightsOn";

    static void Reflect(TypeInfo<CarViewParts>& t);

protected:
    void Update() override;

private:
    Ref<Object> boundCar_;
};

}  // namespace rq
