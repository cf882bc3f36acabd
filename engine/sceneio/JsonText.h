#pragma once
// JsonText: parses the text of a scene, prefab or config file and, when it is malformed, says where
// as people read it (line and column) and why, without the library's exception prefix. Nesting
// deeper than kMaxDepth is refused before anything recurses over it, a member named twice in one
// object is refused (one of the two would be lost without a word), and every failure of the
// library (a syntax error, a number out of range, a bad UTF-8 sequence) ends the same way.

#include "engine/reflect/Value.h"

#include <cstddef>
#include <string>
#include <string_view>

class JsonText {
public:
    /// Arrays and objects nested deeper than this are an error: readers and dumps recurse over them.
    static constexpr std::size_t kMaxDepth = 256;

    /// True with `out` set; otherwise false with `where` ("line L, column C") and `reason`.
    static bool Parse(std::string_view text, Value& out, std::string& where, std::string& reason);
};
