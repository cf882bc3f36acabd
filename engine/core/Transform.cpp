/*
 * Stores only local values and works out world ones by recursing up the parent chain on each
 * request, so their cost grows with depth. Setters of world values convert to the parent's space
 * and hand over to the local setters, which stamp the change through MarkChanged if the bits
 * differ. SetParent moves ownership of the GameObject between parent and scene, then restores the
 * placement and active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cassert>

Transform::~Transform() {
    // Fills the gap with the last entry and corrects that entry's index. With entries A, B, C,
    // destroying A leaves C, B, with C at 0. When this is the last entry, it is written onto
    // itself and then popped.
    if (changedSlot_ != kUnlisted) {
        changed_[changedSlot_] = changed_.back();
        changed_[changedSlot_]->changedSlot_ = changedSlot_;
        changed_.pop_back();
    }
}

void Transform::ClearChanged() {
    for (Transform* transform : changed_) {
        // Without this reset a Transform would count as still listed and never be noted again.
        transform->changedSlot_ = kUnlisted;
    }
    changed_.clear(); // keeps its capacity
}

void Transform::SetLocalPosition(const glm::vec3& local) {
    if (!SameBits(localPosition_, local)) {
        localPosition_ = local;
        MarkChanged();
    }
}

void Transform::SetLocalRotation(const glm::quat& local) {
    if (!SameBits(localRotation_, local)) {
        localRotation_ = local;
        MarkChanged();
    }
}

void Transform::SetLocalScale(const glm::vec3& local) {
    if (!SameBits(localScale_, local)) {
        localScale_ = local;
        MarkChanged();
    }
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // The object's own rotation and scale play no part here, only its ancestors', so position and
    // rotation can be set in either order.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Undoes rotation(): world is parent times local, so local is the inverse of parent times
    // world. The order matters, as quaternion products do not commute.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::forward() const {
    // Only rotation is applied, so scale does not change the length.
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, then rotate, then move. Unrotated at x = 1 with scale 2, local x = 3 becomes 1 + 2 *
    // 3 = 7 in the parent.
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* p = parent();
    // Ancestors are undone first, from the root down, then this object's own steps in reverse
    // order. An axis with scale 0 has no inverse and yields 0 rather than a division by zero.
    const glm::vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return glm::vec3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
                     localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
                     localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) {
        return;
    }
    // Starts at the target itself, so making an object its own parent is refused too. A cycle
    // would leave the recursive world getters without an end.
    for (GameObject* node = target; node != nullptr; node = node->parent_) {
        if (node == &self) {
            Log::Error("Core", "cannot make " + self.Name() + " a child of its own descendant");
            return;
        }
    }
    // Read before relinking, because both depend on the old parent chain.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();

    // This pointer is the sole owner while the object is between lists.
    std::unique_ptr<GameObject> owned =
        self.parent_ ? self.parent_->DetachChild(self) : self.scene_->DetachRoot(self);
    assert(owned);
    if (target != nullptr) {
        owned->parent_ = target;
        target->children_.push_back(std::move(owned));
        self.AssignScene(target->scene_);
    } else {
        self.parent_ = nullptr;
        self.scene_->AttachRoot(std::move(owned));
    }
    MarkChanged(); // a new parent places it anew, and every descendant with it
    // Only position and rotation are restored. The local scale is kept, so the world size changes
    // if the new ancestors are scaled differently.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Comes last, since it reads the active state through the new parent.
    self.PropagateActive(self.ParentActiveInHierarchy());
}

int Transform::childCount() const {
    // Counts children marked destroyed that are still in the list, though Find skips them.
    return static_cast<int>(gameObject().children().size());
}

Transform& Transform::GetChild(int index) const {
    return gameObject().children().at(static_cast<std::size_t>(index))->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    // Takes one name per round: "Panel/Button" looks for Panel here, then Button under it. An
    // empty path returns this Transform, and the first child with a matching name wins, with no
    // backtracking if the rest of the path fails below it.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : node->gameObject().children()) {
            if (!child->IsDestroyed() && child->Name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& siblings = self.parent() ? self.parent()->children() : self.scene()->RootObjects();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) {
        return;
    }
    const int last = static_cast<int>(siblings.size()) - 1;
    // The target is the final index, after the removal. Moving A to 2 in A, B, C, D gives B, C, D
    // and then B, C, A, D; a target of last inserts at the end.
    const int target = std::clamp(index, 0, last);
    auto moved = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(moved));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this down to the last index.
    SetSiblingIndex(1 << 30);
}

void Transform::Reflect(TypeRegistry& registry) {
    registry.Add<Transform>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}
