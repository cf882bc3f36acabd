/*
 * Keeps the overlapping pairs as a sorted set of 64-bit keys and turns changes to that set into
 * enter and exit messages. Record and Hold only append to queues; Deliver swaps the queues out,
 * ends the held pairs first and then applies each pair's last report through Begin or End. The set
 * is updated before its message goes out, so handlers see the new state, and SendPair looks its
 * colliders up by id again once a handler has run.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <utility>

TriggerTracker::TriggerTracker(const ColliderLookup& colliders) : colliders_(colliders) {
    pairs_.reserve(256);
    held_.reserve(64);
    reports_.reserve(256);
    delivering_.reserve(256);
    holds_.reserve(32);
    holdsDelivering_.reserve(32);
}

std::uint64_t TriggerTracker::Key(std::uint32_t a, std::uint32_t b) {
    // Ordering the ids gives one key whichever side reports: (7, 3) and (3, 7) both put 3 in the
    // upper half and 7 in the lower.
    const auto low = std::min(a, b);
    const auto high = std::max(a, b);
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

bool TriggerTracker::Involves(std::uint64_t key, std::uint32_t id) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
}

bool TriggerTracker::Contains(const std::vector<std::uint64_t>& set, std::uint64_t key) {
    return std::binary_search(set.begin(), set.end(), key);
}

void TriggerTracker::Insert(std::vector<std::uint64_t>& set, std::uint64_t key) {
    const auto at = std::lower_bound(set.begin(), set.end(), key);
    if (at == set.end() || *at != key) {
        set.insert(at, key);
    }
}

bool TriggerTracker::Erase(std::vector<std::uint64_t>& set, std::uint64_t key) {
    const auto at = std::lower_bound(set.begin(), set.end(), key);
    if (at == set.end() || *at != key) {
        return false;
    }
    set.erase(at);
    return true;
}

Collider* TriggerTracker::Registered(std::uint32_t id) const {
    const auto found = colliders_.find(id);
    return found == colliders_.end() ? nullptr : found->second;
}

Collider* TriggerTracker::Active(std::uint32_t id) const {
    Collider* collider = Registered(id);
    if (collider == nullptr || collider->IsDestroyed() || !collider->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    return collider;
}

void TriggerTracker::Record(std::uint32_t a, std::uint32_t b, bool touching) {
    reports_.push_back(Report{Key(a, b), static_cast<std::uint32_t>(reports_.size()), touching});
}

void TriggerTracker::Hold(std::uint32_t colliderId) {
    // The pairs stay in the set until Deliver, so Overlapping still answers true for them in
    // between.
    for (std::uint64_t key : pairs_) {
        if (Involves(key, colliderId)) {
            holds_.push_back(key);
        }
    }
}

bool TriggerTracker::Overlapping(std::uint32_t a, std::uint32_t b) const {
    return Contains(pairs_, Key(a, b));
}

void TriggerTracker::Deliver() {
    // Swapping first means a Hold made by a handler lands in the other vector and waits for the
    // next Deliver, instead of growing the one being looped over. Reports are swapped for the same
    // reason.
    std::swap(holds_, holdsDelivering_);
    for (std::uint64_t key : holdsDelivering_) {
        // A pair queued twice, as when both of its colliders were held, fails here the second
        // time, so it exits once.
        if (Erase(pairs_, key)) {
            Insert(held_, key);
            SendPair(key, false);
        }
    }
    holdsDelivering_.clear();

    std::swap(reports_, delivering_);
    // Sorting by key and then by order puts a pair's newest report last in its run. An end
    // followed by a begin leaves only the begin, which Begin ignores because the pair is still in
    // the set.
    std::sort(delivering_.begin(), delivering_.end(), [](const Report& x, const Report& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    // Two passes over each pair's last report: the exits, then the enters.
    for (const bool enters : {false, true}) {
        for (std::size_t i = 0; i < delivering_.size(); ++i) {
            const Report& report = delivering_[i];
            const bool lastOfPair = i + 1 == delivering_.size() || delivering_[i + 1].key != report.key;
            if (!lastOfPair || report.touching != enters) {
                continue;
            }
            if (enters) {
                Begin(report.key);
            } else {
                End(report.key);
            }
        }
    }
    delivering_.clear();
}

void TriggerTracker::Begin(std::uint64_t key) {
    if (Contains(pairs_, key) || Contains(held_, key)) {
        return;
    }
    if (Active(static_cast<std::uint32_t>(key >> 32)) == nullptr ||
        Active(static_cast<std::uint32_t>(key)) == nullptr) {
        return; // one side is on its way out; it will leave the world before the next step
    }
    Insert(pairs_, key);
    SendPair(key, true);
}

void TriggerTracker::End(std::uint64_t key) {
    // A held pair has already had its exit, so separating only lifts the hold: it is not in
    // pairs_, and no second exit is sent.
    Erase(held_, key);
    if (Erase(pairs_, key)) {
        SendPair(key, false);
    }
}

void TriggerTracker::Leave(std::uint32_t id, Collider& collider) {
    std::erase_if(held_, [id](std::uint64_t key) { return Involves(key, id); });
    // The keys are copied because handlers run in the second loop and may change pairs_, which
    // would invalidate an iteration over it.
    std::vector<std::uint64_t> leaving;
    for (std::uint64_t key : pairs_) {
        if (Involves(key, id)) {
            leaving.push_back(key);
        }
    }
    for (std::uint64_t key : leaving) {
        if (!Erase(pairs_, key)) {
            continue; // a message sent meanwhile already ended it
        }
        const auto first = static_cast<std::uint32_t>(key >> 32);
        // Only the other side is looked up; the leaving collider comes in by reference, so its
        // messages do not depend on its id still being registered.
        Collider* other = Registered(first == id ? static_cast<std::uint32_t>(key) : first);
        if (other != nullptr) {
            Send(*other, collider, false);
            Send(collider, *other, false);
        }
    }
}

void TriggerTracker::Drop(std::uint32_t id) {
    std::erase_if(held_, [id](std::uint64_t key) { return Involves(key, id); });
    std::erase_if(pairs_, [id](std::uint64_t key) { return Involves(key, id); });
}

void TriggerTracker::SendPair(std::uint64_t key, bool enter) {
    Collider* a = Registered(static_cast<std::uint32_t>(key >> 32));
    Collider* b = Registered(static_cast<std::uint32_t>(key));
    if (a == nullptr || b == nullptr) {
        return;
    }
    Send(*a, *b, enter);
    // After an enter the pair must still be in the set, after an exit it must still be absent;
    // otherwise the second side would hear of a state that no longer holds.
    if (Contains(pairs_, key) != enter) {
        return; // the first side's handler already changed the pair
    }
    // The first handler may have unregistered either collider, so the earlier pointers are not
    // reused.
    b = Registered(static_cast<std::uint32_t>(key));
    a = Registered(static_cast<std::uint32_t>(key >> 32));
    if (a != nullptr && b != nullptr) {
        Send(*b, *a, enter);
    }
}

void TriggerTracker::Send(Collider& receiver, Collider& other, bool enter) {
    GameObject& object = receiver.gameObject();
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.IsDestroyed() || !component.isActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            component.OnTriggerEnter(other);
        } else {
            component.OnTriggerExit(other);
        }
        // A handler may destroy or deactivate its own object, after which the remaining components
        // get no message.
        if (object.IsDestroyed() || !object.activeInHierarchy()) {
            return;
        }
    }
}
