#pragma once
// TriggerTracker: which collider pairs overlap as triggers right now, and the delivery of their
// enter and exit messages. Box2D's begin/end reports are only recorded while the world steps (no
// gameplay code may run inside Box2D); Deliver turns them into OnTriggerEnter/OnTriggerExit after
// the step. Rules, per collider pair:
//  - only the net change of a step counts: a fixture rebuilt under an overlap (a resize, a new
//    host body) reports an end and a begin and delivers nothing;
//  - a step's exits are delivered before its enters; an enter never repeats without an exit;
//  - a collider that leaves the world (disabled, deactivated, destroyed) exits all its pairs at
//    once, to whichever side is still active; one that joins it (enabled, activated) where another
//    already is enters at the next step, as one that moved in;
//  - Hold (a body turned kinematic) exits a collider's pairs at the next delivery; a held pair
//    enters again only after the two have separated.

#include <cstdint>
#include <unordered_map>
#include <vector>

class Collider;

class TriggerTracker {
public:
    using ColliderLookup = std::unordered_map<std::uint32_t, Collider*>;

    /// `colliders` maps the ids of registered colliders to them; it must outlive the tracker.
    explicit TriggerTracker(const ColliderLookup& colliders);

    /// A Box2D report: the two colliders' fixtures began (touching) or ended an overlap.
    void Record(std::uint32_t a, std::uint32_t b, bool touching);
    /// The collider's current pairs exit at the next Deliver and are held until they separate.
    void Hold(std::uint32_t colliderId);
    /// Sends the messages of everything recorded since the last call.
    void Deliver();
    /// The collider is leaving the world: each of its pairs exits now. `id` is its former id.
    void Leave(std::uint32_t id, Collider& collider);
    /// Forgets the collider's pairs without a message (it is being deleted).
    void Drop(std::uint32_t id);

    bool Overlapping(std::uint32_t a, std::uint32_t b) const;
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Report {
        std::uint64_t key;
        std::uint32_t order; // keeps a pair's reports in the order Box2D made them
        bool touching;
    };

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b);
    static bool Involves(std::uint64_t key, std::uint32_t id);
    static bool Contains(const std::vector<std::uint64_t>& set, std::uint64_t key);
    static void Insert(std::vector<std::uint64_t>& set, std::uint64_t key);
    static bool Erase(std::vector<std::uint64_t>& set, std::uint64_t key);
    Collider* Registered(std::uint32_t id) const;
    Collider* Active(std::uint32_t id) const;
    void Begin(std::uint64_t key);
    void End(std::uint64_t key);
    /// Sends to both sides, the second only while the pair is still in the state being announced.
    void SendPair(std::uint64_t key, bool enter);
    static void Send(Collider& receiver, Collider& other, bool enter);

    const ColliderLookup& colliders_;
    std::vector<std::uint64_t> pairs_; // sorted
    std::vector<std::uint64_t> held_;  // sorted; exited, waiting to separate
    std::vector<Report> reports_;
    std::vector<Report> delivering_;
    std::vector<std::uint64_t> holds_;
    std::vector<std::uint64_t> holdsDelivering_;
};
