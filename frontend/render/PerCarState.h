#pragma once
// PerCarState: what a front-end effect (tyre marks, dust) remembers of each car from one frame to
// the next. Visit walks the vehicle package's CarRegistry (the enabled cars, no scene scan) and
// then forgets every car it did not reach, so a car that left (destroyed, deactivated) starts
// afresh when it comes back. Entries keep their storage, so a steady frame allocates nothing.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/CarRegistry.h"

#include <cstddef>
#include <vector>

template <class State>
class PerCarState {
public:
    explicit PerCarState(std::size_t expectedCars) { entries_.reserve(expectedCars); }

    /// Calls `track(car, state)` for every enabled car of `engine`, then forgets the cars it missed.
    template <class Track>
    void Visit(Engine& engine, Track&& track) {
        for (Entry& entry : entries_) {
            entry.seen = false;
        }
        if (registryOf_ != &engine) { // services stay for their engine's life: look it up once
            registry_ = &engine.GetService<CarRegistry>();
            registryOf_ = &engine;
        }
        for (const CarController* car : registry_->cars()) {
            if (!car->IsDestroyed()) {
                track(*car, Of(*car));
            }
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.seen || !e.car; });
    }
    /// The car's state (a fresh one the first time), marked as seen this frame.
    State& Of(const CarController& car) {
        for (Entry& entry : entries_) {
            if (entry.car == &car) {
                entry.seen = true;
                return entry.state;
            }
        }
        Entry& added = entries_.emplace_back();
        added.car = Ref<CarController>(const_cast<CarController&>(car));
        added.seen = true;
        return added.state;
    }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<CarController> car;
        State state{};
        bool seen = false;
    };
    std::vector<Entry> entries_;
    const Engine* registryOf_ = nullptr;
    CarRegistry* registry_ = nullptr;
};
