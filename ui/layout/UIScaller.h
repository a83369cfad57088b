#pragma once
// The decal picker: a vertical list of decal pictures scrolled by the mouse wheel, with
// indicators of the three mouse buttons. The entry in the selection slot is published for the
// painter: its picture, its position (counted from the end of the list) and its decal size.

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rq {

class RectTransform;
class Graphic;

// The decal size an entry of the picker carries.
class DecalProperties : public Behaviour {
public:
    float size = 2.f;
    static void Reflect(TypeInfo<DecalProperties>& t);
};

// Shared by every picker and read by the painter; kept for the whole run.
struct DecalPickerShared {
    std::shared_ptr<Texture> current;
    int selected = 0;
    float DecalSize = 2.f;
};

class UIScaller : public Behaviour {
public:
    Ref<RectTransform> LeftClick, RightClick, ScrollClick;
    Ref<RectTransform> Container;
    Ref<RectTransform> TestButton;
    int lastSelected = 0;
    float height = 0.f;
    std::vector<Ref<Graphic>> images;
    float minY = 0.f;

    static DecalPickerShared& Shared(World& world);
    // Fills `images` from the Container's active picture widgets (done at creation).
    void CollectImages();
    static void Reflect(TypeInfo<UIScaller>& t);

protected:
    void Awake() override { CollectImages(); }
    void Update() override;

private:
    void EaseIndicators();
    bool minYTaken_ = false;
};

}  // namespace rq
