/*
 * Fires an event, walking its bindings by index and rechecking the size, so bindings appended
 * during a call still run.
 */
#include "engine/core/Event.h"

#include "engine/core/OperationDispatcher.h"

void Event::Invoke() {
    for (std::size_t i = 0; i < persistent.size(); ++i) {
        const EventBinding binding = persistent[i]; // a call may edit the list
        if (Object* target = binding.target.Get()) {
            OperationDispatcher::Call(*target, binding.operation, binding.argument);
        }
    }
    listeners_.Invoke();
}
