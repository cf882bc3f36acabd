#pragma once
// PoseWatch: whether an object's world placement may have changed since a value was worked out
// from it. A Transform and every ancestor showing no change stamp newer than the latest one given
// out at that time means the placement is still what it was then, so a value derived from it (a
// heading, a camera's view) can be kept until this says otherwise.

#include <cstdint>

class Transform;

class PoseWatch {
public:
    /// True while something was taken and no Transform from `transform` up changed since.
    bool Unchanged(const Transform& transform) const;
    /// Marks the placement as read now.
    void Taken();

private:
    std::uint64_t stamp_ = 0;
    bool taken_ = false;
};
