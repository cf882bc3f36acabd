#pragma once
// EventArgument: the optional argument of a designer event binding, an Invoke or a script call.

#include "engine/core/Ref.h"

#include <string>
#include <variant>

using EventArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
