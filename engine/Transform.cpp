/*
 * Keeps each object's local pose and its links to parent and children, and derives world values by
 * walking up the parent chain on demand. World setters convert into the parent's space and store
 * local values, so the local pose is the one source of truth. Pose and parent changes stamp the
 * transform from one shared counter, which lets callers detect a moved world pose by comparing
 * numbers. Both sides of a parent link are edited together, and the runtime hears of it when a new
 * parent switches the object on or off.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
uint64_t gTransformVersion = 0;  // shared counter behind Transform::version()
}

Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children outlive their parent here: they become roots rather than keep a dangling pointer.
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::Touch() { version_ = ++gTransformVersion; }

uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    // The largest stamp is enough because a new stamp exceeds all earlier ones. With stamps 5 here
    // and 9 on the parent the result is 9; touching this transform next gives it 10 or more.
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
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

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also accepts the transform itself, so self-parenting is refused too. A cycle would
    // make the parent walks endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("SetParent: " + owner_.name + " cannot become a child of its own descendant");
        return;
    }
    const bool wasActive = owner_.activeInHierarchy();
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // An axis where the new parent's scale is 0 cannot be divided out, so it takes the world
        // scale as it is. World 6 under parent 2 gives local 3.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    Touch();
    // Activity depends on the ancestors, so it is compared across the move and only a real change
    // is reported.
    const bool isActive = owner_.activeInHierarchy();
    if (Runtime::HasCurrent() && wasActive != isActive) {
        if (isActive)
            Runtime::Current().HierarchyActivated(owner_);
        else
            Runtime::Current().HierarchyDeactivated(owner_);
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->owner_.name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // "a/b" first matches "a" and leaves "b"; without a slash the path becomes empty and the
        // loop ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and yields null.
    return current == this ? nullptr : const_cast<Transform*>(current);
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
    // Clamped after the removal, so the old child count, as SetAsLastSibling passes it, lands at
    // the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return localToWorldMatrix().inverse().MultiplyPoint(p); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion r) {
    // Normalizing stops rounding errors from building up over repeated sets.
    SetLocalRotation(parent_ ? (parent_->rotation().inverse() * r).normalized() : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

}  // namespace engine
