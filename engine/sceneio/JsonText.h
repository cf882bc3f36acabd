#pragma once
// JsonText: parses the text of a scene or prefab file and, when it is malformed, says where as
// designers read it (line and column) and why, without the library's exception prefix.

#include "engine/reflect/Value.h"

#include <string>
#include <string_view>

class JsonText {
public:
    /// True with `out` set; otherwise false with `where` ("line L, column C") and `reason`.
    static bool Parse(std::string_view text, Value& out, std::string& where, std::string& reason);
};
