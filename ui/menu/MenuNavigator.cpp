#include "ui/menu/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"
#include "platform/engine/components/WidgetEvents.h"

namespace rq {

namespace {

constexpr float kSliderStep = 0.1f;

Rect RectOf(const Selectable& s) {
    RectTransform* r = s.rectTransform();
    return r ? r->ScreenRect() : Rect();
}

Vector2 CentreOf(const Selectable& s) { return RectOf(s).center(); }

// Half the rectangle's extent along `axis` (a unit axis vector).
float HalfExtent(const Rect& r, Vector2 axis) {
    return 0.5f * (std::fabs(axis.x) * r.width + std::fabs(axis.y) * r.height);
}

bool KeyDown(const Input& input, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (input.GetKeyDown(k)) return true;
    return false;
}

}  // namespace

int MenuNavigator::Nearest(const std::vector<Rect>& candidates, const Rect& from, Vector2 direction) {
    const Vector2 aside(-direction.y, direction.x);
    const Vector2 origin = from.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        Vector2 d = candidates[i].center() - origin;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.f) continue;  // behind, level with, or the widget itself
        float across = std::fabs(d.x * aside.x + d.y * aside.y);
        // Zero while the two overlap across the direction (the same row or column).
        float gap = std::max(0.f, across - HalfExtent(from, aside) - HalfExtent(candidates[i], aside));
        if (gap > along) continue;
        // Straight ahead wins over a nearer widget far to the side.
        float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Object* MenuNavigator::OpenPanel() const {
    Object* open = nullptr;
    for (const Ref<Object>& p : panels)
        if (Object* o = p.get(); o && o->activeInHierarchy()) open = o;
    return open;
}

std::vector<Selectable*> MenuNavigator::Reachable() const {
    std::vector<Selectable*> out;
    Object* panel = OpenPanel();
    for (Selectable* s : FindObjectsOfType<Selectable>(world())) {
        if (!s->IsInteractable() || !s->rectTransform()) continue;
        if (panel && !s->transform().IsChildOf(panel->transform())) continue;
        // Only what a pointer could reach: a lock or a panel drawn over it keeps it out.
        Object* top = TopmostWidgetAt(world(), CentreOf(*s));
        if (!top || PointerHandlerFor(top) != &s->object()) continue;
        out.push_back(s);
    }
    return out;
}

Selectable* MenuNavigator::focused() const {
    Object* o = focus_.get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    return o->GetComponent<Selectable>();
}

RectTransform* MenuNavigator::FallbackFrame(Selectable& s) {
    // A scene without a frame of its own gets a plain outline: four thin bars along the edges.
    constexpr float kThickness = 3.f;
    Object& o = CreateObject(world(), "FocusFrame", &s.transform());
    auto* frame = o.AddComponent<RectTransform>();
    struct Edge {
        Vector2 anchorMin, anchorMax, size;
    };
    const Edge edges[] = {{{0, 0}, {1, 0}, {0, kThickness}},
                          {{0, 1}, {1, 1}, {0, kThickness}},
                          {{0, 0}, {0, 1}, {kThickness, 0}},
                          {{1, 0}, {1, 1}, {kThickness, 0}}};
    for (const Edge& e : edges) {
        Object& bar = CreateObject(world(), "Edge", &o.transform());
        auto* rt = bar.AddComponent<RectTransform>();
        rt->anchorMin = e.anchorMin;
        rt->anchorMax = e.anchorMax;
        rt->pivot = Vector2(0.5f);
        rt->anchoredPosition = Vector2(0.f);
        rt->sizeDelta = e.size;
        Image* image = bar.AddComponent<Image>();
        image->color = Color(1.f, 0.8f, 0.3f, 1.f);
        image->raycastTarget = false;
    }
    return frame;
}

void MenuNavigator::Focus(Selectable* s) {
    focus_ = s ? Ref<Object>(&s->object()) : Ref<Object>();
    RectTransform* frame = highlight.get();
    if (!frame && s) {
        frame = FallbackFrame(*s);
        highlight = Ref<RectTransform>(frame);
    }
    if (!frame) return;
    if (!s) {
        frame->object().SetActive(false);
        return;
    }
    // The frame becomes the focused widget's last child, stretched a little past its edges.
    frame->transform().SetParent(&s->transform(), false);
    frame->anchorMin = Vector2(0.f);
    frame->anchorMax = Vector2(1.f);
    frame->anchoredPosition = Vector2(0.f);
    frame->sizeDelta = Vector2(14.f);
    frame->object().SetActive(true);
}

Selectable* MenuNavigator::Start(const std::vector<Selectable*>& reachable) const {
    // The scene's first widget, else the top-left one.
    if (!OpenPanel())
        for (Selectable* s : reachable)
            if (&s->object() == first.get()) return s;
    Selectable* start = reachable.front();
    for (Selectable* s : reachable) {
        Vector2 a = CentreOf(*s), b = CentreOf(*start);
        if (a.y > b.y + 1.f || (std::fabs(a.y - b.y) <= 1.f && a.x < b.x)) start = s;
    }
    return start;
}

void MenuNavigator::Press(Selectable& s) {
    // The same as a pointer click: the button's action, its click sound, any scene button component.
    PointerEventData click;
    click.position = CentreOf(s);
    click.pressPosition = click.position;
    for (const auto& c : s.object().components())
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) handler->OnPointerClick(click);
}

void MenuNavigator::Update() {
    const Input& input = InputOf(world());
    // While a field is being typed into, its keys are text, not moves or presses.
    if (KeysTakenByInputField(world())) return;
    Selectable* current = focused();
    if (KeyDown(input, {"Escape", "Backspace", "AC Back"})) {
        if (Object* panel = OpenPanel()) {
            panel->SetActive(false);
            Focus(nullptr);
        } else {
            onBack.Invoke(world());
        }
        return;
    }
    const bool confirm = KeyDown(input, {"Return", "Space", "Keypad Enter"});
    if (current && confirm) {
        if (!dynamic_cast<Slider*>(current)) Press(*current);
        return;
    }
    Vector2 direction(0.f);
    if (KeyDown(input, {"Up"})) direction = Vector2(0.f, 1.f);
    if (KeyDown(input, {"Down"})) direction = Vector2(0.f, -1.f);
    if (KeyDown(input, {"Left"})) direction = Vector2(-1.f, 0.f);
    if (KeyDown(input, {"Right"})) direction = Vector2(1.f, 0.f);
    if (direction == Vector2(0.f) && !confirm) return;
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction.y == 0.f && direction.x != 0.f) {
        slider->SetValue(slider->value + direction.x * kSliderStep * (slider->maxValue - slider->minValue));
        return;
    }
    std::vector<Selectable*> reachable = Reachable();
    if (reachable.empty()) return Focus(nullptr);
    bool stillThere = false;
    for (Selectable* s : reachable) stillThere = stillThere || s == current;
    // Before any key the focus is thought to rest on the start widget, unseen: the first arrow
    // moves from there (or shows it when nothing lies that way); Return only shows it, so a
    // stray press never starts something the player did not see chosen.
    if (!stillThere) current = Start(reachable);
    if (direction == Vector2(0.f)) return Focus(current);
    std::vector<Rect> rects;
    for (Selectable* s : reachable) rects.push_back(RectOf(*s));
    int next = Nearest(rects, RectOf(*current), direction);
    Focus(next >= 0 ? reachable[static_cast<size_t>(next)] : current);
}

void MenuNavigator::Reflect(TypeInfo<MenuNavigator>& t) {
    t.Base<Behaviour>()
        .Field("highlight", &MenuNavigator::highlight)
        .Field("onBack", &MenuNavigator::onBack)
        .Field("panels", &MenuNavigator::panels)
        .Field("first", &MenuNavigator::first);
}

}  // namespace rq
