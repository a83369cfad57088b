/*
 * Keeps an object's placement as local values plus links to its parent and children, and derives
 * world values from them when asked. Reads of world values therefore cost a walk up the tree, and
 * writes depend on the parent at that moment. The links do not own anything: World creates and
 * frees the transforms together with their objects.
 */
#pragma once
// Position, rotation and scale of an object, relative to its parent.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

enum class Space { Self, World };

class Transform : public Component {
public:
    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    // Angles are worked out from the quaternion, so they may differ from the ones set while
    // describing the same rotation.
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    // Normalizing here keeps rounding errors from building up when Rotate multiplies onto the
    // rotation again and again.
    void SetLocalRotation(Quaternion q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quat::Euler(e)); }

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    // Built from rotation alone, so scale does not change the length of these axes.
    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    // In Space::Self the delta is turned by the object's rotation but not scaled, so its length
    // stays in world units.
    void Translate(Vector3 delta, Space space = Space::Self);
    // Turns by Euler angles about the object's own axes or the world's.
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) { LookAt(target.position(), worldUp); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    // This is the live list: SetParent and SetSiblingIndex change it, so copy it before a loop
    // that may do either.
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    static void Reflect(TypeInfo<Transform>& t);

private:
    // World writes the links directly when it creates or destroys objects, bypassing SetParent and
    // its notification.
    friend class World;
    Vector3 localPosition_{0.f};
    // The first argument is w, making this the identity rotation.
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace rq
