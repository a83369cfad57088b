#include "platform/engine/Object.h"

#include "platform/engine/World.h"

namespace rq {

Object::~Object() = default;

void Object::SetTag(const std::string& tag) {
    if (tag == tag_) return;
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

void Object::CollectChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!visit(c.get())) return;
    for (Transform* t : transform_->children()) {
        bool keepGoing = true;
        t->object().CollectChildren(includeInactive, [&](Component* c) {
            keepGoing = visit(c);
            return keepGoing;
        });
        if (!keepGoing) return;
    }
}

}  // namespace rq
