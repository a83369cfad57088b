#include "ui/menu/MenuNavigator.h"

#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Selectables.h"
#include "platform/engine/components/WidgetEvents.h"

namespace rq {

namespace {

constexpr float kSliderStep = 0.1f;

Vector2 CentreOf(const Selectable& s) {
    RectTransform* r = s.rectTransform();
    return r ? r->ScreenRect().center() : Vector2(0.f);
}

bool KeyDown(const Input& input, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (input.GetKeyDown(k)) return true;
    return false;
}

}  // namespace

int MenuNavigator::Nearest(const std::vector<Vector2>& centres, Vector2 from, Vector2 direction) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < centres.size(); ++i) {
        Vector2 d = centres[i] - from;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.f) continue;  // behind, level with, or the widget itself
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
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
    for (Selectable* s : world().FindObjectsOfType<Selectable>()) {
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

void MenuNavigator::Focus(Selectable* s) {
    focus_ = s ? Ref<Object>(&s->object()) : Ref<Object>();
    RectTransform* frame = highlight.get();
    if (!frame && s) {
        // A scene without a frame of its own gets a plain one.
        Object& o = world().CreateObject("FocusFrame", &s->transform());
        frame = o.AddComponent<RectTransform>();
        Image* image = o.AddComponent<Image>();
        image->color = Color(1.f, 0.8f, 0.3f, 0.45f);
        image->raycastTarget = false;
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

void MenuNavigator::Press(Selectable& s) {
    // The same as a pointer click: the button's action, its click sound, any scene button component.
    PointerEventData click;
    click.position = CentreOf(s);
    click.pressPosition = click.position;
    for (const auto& c : s.object().components())
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) handler->OnPointerClick(click);
}

void MenuNavigator::Update() {
    const Input& input = world().input();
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
    if (current && KeyDown(input, {"Return", "Space", "Keypad Enter"})) {
        if (!dynamic_cast<Slider*>(current)) Press(*current);
        return;
    }
    Vector2 direction(0.f);
    if (KeyDown(input, {"Up"})) direction = Vector2(0.f, 1.f);
    if (KeyDown(input, {"Down"})) direction = Vector2(0.f, -1.f);
    if (KeyDown(input, {"Left"})) direction = Vector2(-1.f, 0.f);
    if (KeyDown(input, {"Right"})) direction = Vector2(1.f, 0.f);
    if (direction == Vector2(0.f)) return;
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction.y == 0.f) {
        slider->SetValue(slider->value + direction.x * kSliderStep * (slider->maxValue - slider->minValue));
        return;
    }
    std::vector<Selectable*> reachable = Reachable();
    if (reachable.empty()) return Focus(nullptr);
    bool stillThere = false;
    for (Selectable* s : reachable) stillThere = stillThere || s == current;
    if (!stillThere) {
        // The first key shows the focus on the scene's first widget, else the top-left one.
        Selectable* start = reachable.front();
        for (Selectable* s : reachable) {
            Vector2 a = CentreOf(*s), b = CentreOf(*start);
            if (a.y > b.y + 1.f || (std::fabs(a.y - b.y) <= 1.f && a.x < b.x)) start = s;
        }
        for (Selectable* s : reachable)
            if (!OpenPanel() && &s->object() == first.get()) start = s;
        return Focus(start);
    }
    std::vector<Vector2> centres;
    for (Selectable* s : reachable) centres.push_back(CentreOf(*s));
    int next = Nearest(centres, CentreOf(*current), direction);
    if (next >= 0) Focus(reachable[static_cast<size_t>(next)]);
}

void MenuNavigator::Reflect(TypeInfo<MenuNavigator>& t) {
    t.Base<Behaviour>()
        .Field("highlight", &MenuNavigator::highlight)
        .Field("onBack", &MenuNavigator::onBack)
        .Field("panels", &MenuNavigator::panels)
        .Field("first", &MenuNavigator::first);
}

}  // namespace rq
