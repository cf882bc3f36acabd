/*
 * Keeps a list of animators without duplicates and, at frame end, drops those that are gone or
 * whose ConsumeTriggers returns false.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

void AnimatorSystem::Track(Animator& animator) {
    if (!animator.tracked_) {
        animator.tracked_ = true;
        pending_.emplace_back(animator);
    }
}

void AnimatorSystem::OnFrameEnd() {
    const std::uint64_t frame = Time::frameCount();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Animator* animator = pending_[i].Get();
        if (animator == nullptr) {
            continue;
        }
        if (animator->ConsumeTriggers(frame)) {
            // Survivors slide down over dropped entries: from A, gone, C the list becomes A, C
            // with kept at 2.
            pending_[kept++] = pending_[i];
        } else {
            // Cleared so that Track can list this animator again.
            animator->tracked_ = false;
        }
    }
    pending_.resize(kept);
}
