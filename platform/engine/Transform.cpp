#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace rq {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quat::Euler(eulers);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    Quaternion q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Matrix4 Transform::localToWorldMatrix() const {
    // Translation * rotation * scale, composed directly: the rotation's columns scaled, the
    // position in the last column (the renderer asks this of every prop every frame).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Matrix4 local(Vector4(r[0] * localScale_.x, 0.f), Vector4(r[1] * localScale_.y, 0.f),
                        Vector4(r[2] * localScale_.z, 0.f), Vector4(localPosition_, 1.f));
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    return {localScale_.x != 0.f ? p.x / localScale_.x : 0.f, localScale_.y != 0.f ? p.y / localScale_.y : 0.f,
            localScale_.z != 0.f ? p.z / localScale_.z : 0.f};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * (local * localScale_);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    v = glm::inverse(localRotation_) * v;
    return {localScale_.x != 0.f ? v.x / localScale_.x : 0.f, localScale_.y != 0.f ? v.y / localScale_.y : 0.f,
            localScale_.z != 0.f ? v.z / localScale_.z : 0.f};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // The world placement is worked out only when it must stay: it walks the whole chain.
    Vector3 pos{0.f}, scale{1.f};
    Quaternion rot{1.f, 0.f, 0.f, 0.f};
    if (worldPositionStays) {
        pos = position();
        rot = rotation();
        scale = lossyScale();
    }
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
        localScale_ = {ps.x != 0.f ? scale.x / ps.x : scale.x, ps.y != 0.f ? scale.y / ps.y : scale.y,
                       ps.z != 0.f ? scale.z / ps.z : scale.z};
    }
    world().NotifyParentChanged(object());
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::Reflect(TypeInfo<Transform>& t) {
    t.Base<Component>()
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

}  // namespace rq
