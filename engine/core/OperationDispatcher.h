#pragma once
// OperationDispatcher: calls an operation of an object by its registered name. The core engine
// names operations (designer events, Invoke) but knows no types; the reflection layer installs
// the dispatcher that does, so core stays below it.

#include "engine/core/EventArgument.h"

#include <string_view>

class OperationDispatcher {
public:
    /// Returns false (after logging why) when the target has no such operation or the argument
    /// does not fit it.
    using Function = bool (*)(Object& target, std::string_view operation, const EventArgument& argument);

    /// Installs `function` and returns the one it replaces (tests put theirs back).
    static Function Install(Function function);
    static bool Call(Object& target, std::string_view operation, const EventArgument& argument = {});

private:
    static Function& Installed();
};
