#pragma once
// Transform: where an object is. Local position, rotation and scale relative to the parent; world
// values are derived on request. Y is up; the ground plane is X-Z. The hierarchy itself is owned
// by GameObject; Transform offers the usual views of it.

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

class TypeRegistry;

class Transform final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Transform() : Component(false) {}
    ~Transform() override;

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& local);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& local);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& local);

    /// When this Transform last changed: its local values or its parent. Stamps grow across all
    /// Transforms, so a stamp no later than one read earlier, on the object and on every ancestor,
    /// means its world placement is still what it was then. Writing the very same bits changes
    /// nothing and keeps the stamp.
    std::uint64_t changeStamp() const { return changeStamp_; }
    /// The latest stamp given to any Transform so far.
    static std::uint64_t latestChangeStamp() { return latestStamp_; }

    /// A watched Transform notes itself in the changed list when its stamp moves, once until the
    /// list is cleared: the physics world watches its colliders' chains, so that a step looks only
    /// at colliders under a change instead of walking every chain.
    void Watch() { watched_ = true; }
    void Unwatch() { watched_ = false; }
    /// The watched Transforms changed since the last ClearChanged, each once (a destroyed one
    /// leaves the list).
    static const std::vector<Transform*>& Changed() { return changed_; }
    static void ClearChanged();

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    /// Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const; // +Z in world space
    glm::vec3 right() const;   // +X in world space
    glm::vec3 up() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const;
    /// Moves the object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    /// world placement is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    /// A descendant by relative path ("Panel/Button").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

private:
    static constexpr std::size_t kUnlisted = ~std::size_t{0};

    void MarkChanged() {
        changeStamp_ = ++latestStamp_;
        if (watched_ && changedSlot_ == kUnlisted) {
            changedSlot_ = changed_.size();
            changed_.push_back(this);
        }
    }

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t changeStamp_ = ++latestStamp_;
    bool watched_ = false;
    std::size_t changedSlot_ = kUnlisted; // index in changed_
    static inline std::uint64_t latestStamp_ = 0;
    static inline std::vector<Transform*> changed_;
};
