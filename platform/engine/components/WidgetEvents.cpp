/*
 * Turns each frame's mouse and finger input into calls on widgets and hands typed keys to the
 * focused input field. PollEvents feeds the pointers through Down, Move and Up, which share one
 * record per pointer in presses_. Down finds the widget under the pointer, climbs to the nearest
 * object with a PointerHandler and stores it as the target; later moves and the release go to that
 * target wherever the pointer is by then. Up searches again, and a click follows only if it finds
 * the same handler. Typing comes after the pointers, so a press that ends editing already keeps
 * this frame's keys from the old field.
 */
#include "platform/engine/components/WidgetEvents.h"

#include <algorithm>

#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldInput.h"
#include "platform/engine/WorldServices.h"

namespace rq {

namespace {
// The mouse shares the presses_ map with the fingers, so its key must be a number no fingerId
// uses.
constexpr int kMousePointer = -1;

// One enabled graphic with raycastTarget is enough, but the area tested is the object's whole
// rectangle, not the shape of the graphic.
bool CatchesPointer(const Object& o, Vector2 point) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->raycastTarget && g->isActiveAndEnabled() && rt->ScreenRect().Contains(point)) return true;
    }
    return false;
}

// Draw order inside one canvas: depth first, children after their parent, siblings in order.
void VisitInDrawOrder(Transform& t, Vector2 point, Object*& hit) {
    Object& o = t.object();
    if (!o.activeInHierarchy()) return;
    Canvas* c = o.GetComponent<Canvas>();
    // A disabled canvas takes its whole subtree out of the search, and its modal flag then wipes
    // nothing.
    if (c && !c->enabled()) return;
    // Nothing drawn before a modal canvas can be pointed at while it shows.
    if (c && c->modal) hit = nullptr;
    // Later hits overwrite earlier ones, so the widget drawn last wins; a child beats its parent
    // where both catch the point.
    if (CatchesPointer(o, point)) hit = &o;
    for (Transform* child : t.children()) VisitInDrawOrder(*child, point, hit);
}

void ForEachHandler(Object& o, const std::function<void(PointerHandler&)>& fn) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) fn(*h);
}
}  // namespace

Object* TopmostWidgetAt(World& world, Vector2 screenPoint) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>(world))
        if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    // The sort must be stable: canvases with equal sortingOrder keep the order in which the search
    // found them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return TopmostWidgetAt(canvases, screenPoint);
}

Object* TopmostWidgetAt(const std::vector<Canvas*>& rootCanvasesInDrawOrder, Vector2 screenPoint) {
    // One hit is carried through all the canvases, which lets a modal canvas wipe what an earlier
    // canvas found.
    Object* hit = nullptr;
    // World-space canvases (plates, signs) have no place on the screen to point at.
    for (Canvas* c : rootCanvasesInDrawOrder)
        if (!c->isWorldSpace()) VisitInDrawOrder(c->transform(), screenPoint, hit);
    return hit;
}

Object* PointerHandlerFor(Object* widget) {
    for (Transform* t = widget ? &widget->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->object().components())
            if (dynamic_cast<PointerHandler*>(c.get())) return &t->object();
    }
    return nullptr;
}

void WidgetEvents::PollEvents() {
    Input& in = InputOf(world_);
    if (in.GetMouseButtonDown(0)) Down(kMousePointer, in.mousePosition());
    // The release frame moves first, so the handler gets the last stretch of the drag before
    // OnPointerUp.
    if (in.GetMouseButton(0) || in.GetMouseButtonUp(0)) Move(kMousePointer, in.mousePosition());
    if (in.GetMouseButtonUp(0)) Up(kMousePointer, in.mousePosition(), false);
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A tap can begin and end between two frames.
                if (!presses_.count(t.fingerId)) Down(t.fingerId, t.position);
                Move(t.fingerId, t.position);
                Up(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    keysTaken_ = false;
    // The flag is set before typing is processed and stays set if a key ends the editing, so that
    // key still counts as taken this frame.
    if (InputField* field = focused_.get(); field && field->isFocused() && field->IsInteractable()) {
        keysTaken_ = true;
        field->ProcessTyping(in);
    }
    // Forgets a field that was destroyed or that stopped editing by itself.
    if (InputField* field = focused_.get(); !field || !field->isFocused()) focused_ = nullptr;
    RequestTextInput();
}

void WidgetEvents::SetFocus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    // The new field is stored before the old one is deactivated, so code run by the deactivation
    // already sees the new focus.
    focused_ = field ? Ref<InputField>(field) : Ref<InputField>();
    if (current) current->DeactivateInputField();
    RequestTextInput();
}

void WidgetEvents::RequestTextInput() {
    TextInputRequest request;
    InputField* field = focused_.get();
    if (field && field->isFocused() && field->isActiveAndEnabled()) {
        request.wanted = true;
        if (RectTransform* rt = field->rectTransform()) request.area = rt->ScreenRect();
    }
    InputOf(world_).RequestTextInput(request);
}

bool KeysTakenByInputField(World& world) {
    WidgetEvents* events = ServiceOf<WidgetEvents>(world);
    return events && events->keysTaken();
}

void WidgetEvents::Down(int pointer, Vector2 position) {
    Object* handler = PointerHandlerFor(TopmostWidgetAt(world_, position));
    // A press on nothing is recorded too, with a null target. Without the record, the end of that
    // touch would look like an unseen tap and start a new press at the release point.
    Press& p = presses_[pointer];
    p.target = Ref<Object>(handler);
    p.pressPosition = p.lastPosition = position;
    // The old field stops editing before the pressed widget hears of the press and can ask for the
    // focus itself.
    Focus(handler);
    if (!handler) return;
    PointerEventData e{pointer, position, position, Vector2(0.f)};
    ForEachHandler(*handler, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void WidgetEvents::Move(int pointer, Vector2 position) {
    auto it = presses_.find(pointer);
    if (it == presses_.end() || position == it->second.lastPosition) return;
    Press& p = it->second;
    PointerEventData e{pointer, position, p.pressPosition, position - p.lastPosition};
    // Updated before the handlers run, because a handler may unload the scene and clear presses_,
    // which would leave p dangling.
    p.lastPosition = position;
    if (Object* target = p.target.get()) ForEachHandler(*target, [&](PointerHandler& h) { h.OnDrag(e); });
}

void WidgetEvents::Up(int pointer, Vector2 position, bool canceled) {
    auto it = presses_.find(pointer);
    if (it == presses_.end()) return;
    // The record is copied and erased before any handler runs, so the rest of this method does not
    // depend on what handlers do to presses_.
    Press p = it->second;
    presses_.erase(it);
    Object* target = p.target.get();
    if (!target) return;
    PointerEventData e{pointer, position, p.pressPosition, Vector2(0.f)};
    ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // The handler may have hidden or destroyed things; look again before deciding on a click.
    if (canceled || !p.target || PointerHandlerFor(TopmostWidgetAt(world_, position)) != target) return;
    ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

void WidgetEvents::Focus(Object* handler) {
    InputField* current = focused_.get();
    // A press on the field being edited, or on a child that leads up to it, keeps the focus.
    if (!current || (handler && &current->object() == handler)) return;
    // Pressing anywhere else ends editing, as on a phone.
    focused_ = nullptr;
    current->DeactivateInputField();
}

void WidgetEvents::OnSceneUnloaded() {
    // Open presses are dropped without OnPointerUp or a click.
    presses_.clear();
    focused_ = nullptr;
    keysTaken_ = false;
    RequestTextInput();
}

WidgetEvents& AddWidgetEvents(World& world) {
    if (WidgetEvents* existing = ServiceOf<WidgetEvents>(world)) return *existing;
    WidgetEvents& events = SetService(world, std::make_unique<WidgetEvents>(world));
    AddSystem(world, &events);
    return events;
}

}  // namespace rq
