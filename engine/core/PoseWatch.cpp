/*
 * Answers first from the global stamp, and walks the parent chain only when some Transform has
 * changed since Taken.
 */
#include "engine/core/PoseWatch.h"

#include "engine/core/Transform.h"

bool PoseWatch::Unchanged(const Transform& transform) const {
    if (!taken_) {
        return false;
    }
    if (stamp_ == Transform::latestChangeStamp()) {
        return true; // nothing anywhere changed since
    }
    // An ancestor's change can move this object in the world too.
    for (const Transform* node = &transform; node != nullptr; node = node->parent()) {
        if (node->changeStamp() > stamp_) {
            return false;
        }
    }
    return true;
}

void PoseWatch::Taken() {
    stamp_ = Transform::latestChangeStamp();
    taken_ = true;
}
