/*
 * Stores tag and active changes of a scene object and then reports them to its world, which also
 * does the work of adding components. CollectChildren is the walk behind the child searches in the
 * header.
 */
#include "platform/engine/Object.h"

#include "platform/engine/World.h"

namespace rq {

Object::~Object() = default;

void Object::SetTag(const std::string& tag) {
    if (tag == tag_) return;
    // Copied because tag_ is overwritten before the world is told, and the tag index files objects
    // by tag.
    std::string old = tag_;
    tag_ = tag;
    world_->OnTagChanged(*this, old);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->NotifyParentChanged(*this);
}

Component* Object::GetComponent(const TypeDesc& type) const {
    for (const auto& c : components_)
        if (c->type().IsA(&type)) return c.get();
    return nullptr;
}

Component* Object::AddComponent(const TypeDesc& type) { return world_->AddComponent(*this, type); }

TypeRegistry& Object::typeRegistry() const { return world_->types(); }

// A false from visit ends the whole walk. With B and C under A, and D under B, the order is A, B,
// D, C.
void Object::CollectChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    // Depth first, each object's components before its children, with a stack of its own so
    // that no depth of hierarchy can overflow the call stack.
    struct Walk {
        const Transform* parent;
        size_t next;
    };
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!visit(c.get())) return;
    std::vector<Walk> stack{{transform_, 0}};
    while (!stack.empty()) {
        Walk& top = stack.back();
        if (top.next >= top.parent->children().size()) {
            stack.pop_back();
            continue;
        }
        // next must advance before the push below, which may move the stack's storage and
        // invalidate top.
        const Object& o = top.parent->children()[top.next++]->object();
        if (!includeInactive && !o.activeInHierarchy_) continue;
        for (const auto& c : o.components_)
            if (!visit(c.get())) return;
        stack.push_back({o.transform_, 0});
    }
}

}  // namespace rq
