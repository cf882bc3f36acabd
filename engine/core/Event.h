#pragma once
// Event: a designer event. Its persistent bindings come from the scene file (target object,
// operation name, optional argument) and are called through the operation dispatcher; runtime
// listeners are added by code. Persistent bindings run first, then listeners, each in order.
// RemoveAllListeners removes the runtime listeners only. Firing an empty event does nothing.

#include "engine/core/EventArgument.h"
#include "engine/core/Signal.h"

#include <functional>
#include <string>
#include <vector>

struct EventBinding {
    Ref<Object> target;
    std::string operation;
    EventArgument argument;
};

class Event {
public:
    using ListenerId = Signal<>::SubscriptionId;

    std::vector<EventBinding> persistent;

    ListenerId AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
    template <class T>
    void AddListener(T& subscriber, void (T::*method)()) {
        listeners_.Add(subscriber, method);
    }
    template <class T>
    void RemoveListener(T& subscriber, void (T::*method)()) {
        listeners_.Remove(subscriber, method);
    }
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    /// Calls every binding whose target still exists, then every listener.
    void Invoke();

private:
    Signal<> listeners_;
};
