/*
 * Scrolls a list of pictures with the mouse wheel and publishes the entry it lands on. Awake
 * gathers the pictures once; Update then eases the button indicators, moves the container by entry
 * heights, turns its offset into an index and writes the result into DecalPickerShared. The early
 * returns in Update leave the last published values standing.
 */
#include "ui/layout/UIScaller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

namespace {

// Null for an Image without a sprite and for a graphic of another kind.
std::shared_ptr<Texture> PictureOf(Graphic& g) {
    if (auto* raw = dynamic_cast<RawImage*>(&g)) return raw->texture;
    if (auto* image = dynamic_cast<Image*>(&g)) return image->sprite ? image->sprite->texture : nullptr;
    return nullptr;
}

}  // namespace

void DecalProperties::Reflect(TypeInfo<DecalProperties>& t) {
    t.Base<Behaviour>().Field("size", &DecalProperties::size);
}

DecalPickerShared& UIScaller::Shared(World& world) { return SharedOf<DecalPickerShared>(world); }

void UIScaller::CollectImages() {
    images.clear();
    if (!Container) return;
    for (Graphic* g : Container->object().GetComponentsInChildren<Graphic>()) {
        // Other kinds of graphic stay out: an extra entry would shift the index that Update
        // derives from the offset.
        if (dynamic_cast<Image*>(g) || dynamic_cast<RawImage*>(g)) images.emplace_back(g);
    }
}

void UIScaller::EaseIndicators() {
    const Input& input = InputOf(world());
    const float dt = TimeOf(world()).deltaTime;
    RectTransform* indicators[3] = {LeftClick.get(), RightClick.get(), ScrollClick.get()};
    for (int button = 0; button < 3; ++button) {
        if (!indicators[button]) continue;
        Transform& t = indicators[button]->transform();
        const bool held = input.GetMouseButton(button);
        const float target = held ? 1.5f : 1.f;
        // Held grows at rate 10, released shrinks at 5: with dt 0.02 a held indicator goes from 1
        // to 1.1 in one frame. The cap at 1 stops a long frame from overshooting the target.
        const float k = std::min(dt * (held ? 10.f : 5.f), 1.f);
        t.SetLocalScale(t.localScale() + (Vector3(target) - t.localScale()) * k);
    }
}

void UIScaller::Update() {
    EaseIndicators();
    if (!Container) return;
    // Entries that are gone no longer count; with none left there is nothing to scroll or pick.
    images.erase(std::remove_if(images.begin(), images.end(), [](const Ref<Graphic>& g) { return !g; }), images.end());
    if (images.empty()) return;
    RectTransform& container = *Container;
    // The list's top is taken once: a top that happens to sit at y 0 must not be taken again
    // every frame, or the list would scroll without end.
    if (!minYTaken_) {
        minY = container.anchoredPosition.y;
        minYTaken_ = true;
    }
    // The last entry's height stands for all of them, so the arithmetic below relies on evenly
    // spaced entries.
    height = images.back()->GetComponent<RectTransform>() ? images.back()->GetComponent<RectTransform>()->rect().height
                                                          : 0.f;
    // Entries without height cannot be counted through.
    if (!(height > 0.f)) return;

    const float listHeight = container.rect().height;
    const float wheel = InputOf(world()).mouseScrollDelta();
    // The outer min keeps lowest at or below minY when the list is shorter than one entry, since
    // std::clamp needs ordered bounds.
    const float lowest = std::min(minY - listHeight + height, minY);
    container.anchoredPosition.y = std::clamp(container.anchoredPosition.y - wheel * height, lowest, minY);

    // With listHeight 1000, minY 500 and height 100, the top offset 500 gives 0.1, index 0, and
    // the lowest, -400, gives 9.1, index 9. The added 0.1 keeps a quotient just under a whole
    // number from truncating to the index below.
    const float position = (listHeight - container.anchoredPosition.y - minY) / height + 0.1f;
    if (!std::isfinite(position)) return;
    const int at = static_cast<int>(position);  // toward zero
    const int count = static_cast<int>(images.size());
    if (at < 0 || at >= count) return;
    DecalPickerShared& shared = Shared(world());
    shared.selected = at;
    Graphic& entry = *images[static_cast<size_t>(count - 1 - at)];
    shared.current = PictureOf(entry);
    if (at != lastSelected) {
        lastSelected = at;
        // An entry without DecalProperties leaves the previous size in force.
        if (auto* props = entry.GetComponent<DecalProperties>()) shared.DecalSize = props->size;
    }
}

void UIScaller::Reflect(TypeInfo<UIScaller>& t) {
    t.Base<Behaviour>()
        .Field("LeftClick", &UIScaller::LeftClick)
        .Field("RightClick", &UIScaller::RightClick)
        .Field("ScrollClick", &UIScaller::ScrollClick)
        .Field("Container", &UIScaller::Container)
        .Field("TestButton", &UIScaller::TestButton)
        .Field("lastSelected", &UIScaller::lastSelected)
        .Field("height", &UIScaller::height)
        .Field("minY", &UIScaller::minY);
}

}  // namespace rq
