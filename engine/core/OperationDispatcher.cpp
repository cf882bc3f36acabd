/*
 * Holds one process-wide function pointer and sends each call through it; with none installed, a
 * call logs an error and returns false.
 */
#include "engine/core/OperationDispatcher.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

OperationDispatcher::Function& OperationDispatcher::Installed() {
    static Function function = nullptr;
    return function;
}

OperationDispatcher::Function OperationDispatcher::Install(Function function) {
    // The old pointer, null at first, goes back to the caller, who can reinstall it.
    return std::exchange(Installed(), function);
}

bool OperationDispatcher::Call(Object& target, std::string_view operation, const EventArgument& argument) {
    if (Installed() == nullptr) {
        Log::Error("Core", "no operation dispatcher installed; cannot call " + std::string(operation) +
                               " on " + target.Name());
        return false;
    }
    return Installed()(target, operation, argument);
}
