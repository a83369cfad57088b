#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace rq {

// The chain from a transform up to its root, walked root first: the world placement is built
// down the chain in the order a call per level would build it, with no call per level (a chain
// may be far deeper than the call stack). Most chains fit the buffer on the stack.
namespace {
class Chain {
public:
    explicit Chain(const Transform* t) {
        for (; t; t = t->parent()) {
            if (n_ < kInline) {
                inline_[n_] = t;
            } else {
                if (deeper_.empty()) deeper_.assign(inline_, inline_ + kInline);
                deeper_.push_back(t);
            }
            ++n_;
        }
    }
    const Transform& Root() const { return *At(n_ - 1); }
    // Every transform below the root, root's child first.
    template <class F>
    void Down(F&& f) const {
        for (size_t i = n_ - 1; i-- > 0;) f(*At(i));
    }
    // Every transform, the root first.
    template <class F>
    void All(F&& f) const {
        for (size_t i = n_; i-- > 0;) f(*At(i));
    }

private:
    static constexpr size_t kInline = 16;
    const Transform* At(size_t i) const { return n_ <= kInline ? inline_[i] : deeper_[i]; }
    const Transform* inline_[kInline];
    std::vector<const Transform*> deeper_;
    size_t n_ = 0;
};
}  // namespace

// The object's own rotation and scale do not move its origin, so just the parent chain is applied.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Chain chain(this);
    Quaternion q = chain.Root().localRotation_;
    chain.Down([&](const Transform& t) { q = glm::normalize(q * t.localRotation_); });
    return q;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Chain chain(this);
    Vector3 s = chain.Root().localScale_;
    chain.Down([&](const Transform& t) { s = s * t.localScale_; });
    return s;
}

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    // Undoes the parent's world rotation, so that rotation() multiplies back to q.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quat::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left to turn about the world's.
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
    // The offset from the point is turned, then the orientation by the same q, so the object keeps
    // the same side towards the point.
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
    auto local = [](const Transform& t) {
        const glm::mat3 r = glm::mat3_cast(t.localRotation_);
        return Matrix4(Vector4(r[0] * t.localScale_.x, 0.f), Vector4(r[1] * t.localScale_.y, 0.f),
                       Vector4(r[2] * t.localScale_.z, 0.f), Vector4(t.localPosition_, 1.f));
    };
    if (!parent_) return local(*this);
    Chain chain(this);
    Matrix4 m = local(chain.Root());
    chain.Down([&](const Transform& t) { m = m * local(t); });
    return m;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->localRotation_ * (p * t->localScale_) + t->localPosition_;
    return p;
}

// Undoes one level's scale; a zero scale gives zero rather than infinity.
static Vector3 Unscale(Vector3 v, Vector3 scale) {
    return {scale.x != 0.f ? v.x / scale.x : 0.f, scale.y != 0.f ? v.y / scale.y : 0.f,
            scale.z != 0.f ? v.z / scale.z : 0.f};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    Chain(this).All([&](const Transform& t) {
        p = Unscale(glm::inverse(t.localRotation_) * (p - t.localPosition_), t.localScale_);
    });
    return p;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * (v * t->localScale_);
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = world;
    Chain(this).All([&](const Transform& t) { v = Unscale(glm::inverse(t.localRotation_) * v, t.localScale_); });
    return v;
}

namespace {

// Whether `t` is `root` or under it. Walks up from `t` and down from `root` in turns and stops
// with whichever ends first, so a long chain costs little per link whichever end it is built from.
bool InSubtree(const Transform* t, const Transform* root) {
    if (t == root) return true;
    if (root->children().empty()) return false;
    struct Down {
        const Transform* node;
        size_t next;
    };
    std::vector<Down> down{{root, 0}};
    for (const Transform* up = t->parent();;) {
        if (!up) return false;
        if (up == root) return true;
        up = up->parent();
        // One more object of the subtree, depth first.
        while (!down.empty() && down.back().next == down.back().node->children().size()) down.pop_back();
        if (down.empty()) return false;
        const Transform* d = down.back().node->children()[down.back().next++];
        if (d == t) return true;
        if (!d->children().empty()) down.push_back({d, 0});
    }
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && InSubtree(parent, this)) return;  // would make a loop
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
        // Siblings may share a name, so a match whose subtree lacks the rest of the path does not
        // end the search.
        if (c->object().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// The walk starts at this transform, so an object counts as a child of itself.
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
    // The object is already out of the list here, so index is its final position: among four
    // children, 9 becomes 3, the last place.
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
