#pragma once
// ParsedPath: a script path (see ObjectPath) split into its head and its members, once, so a
// check that repeats every frame resolves it without splitting it again.

#include <string>
#include <string_view>
#include <vector>

struct PathSegment {
    bool index = false;       // [i] rather than .name
    std::string name;         // the member's name, or the text between the brackets
    std::size_t position = 0; // where the segment starts in the path, for messages
};

class ParsedPath {
public:
    /// False with `error` set when `path` has no head, an empty member or an unclosed [.
    static bool Parse(std::string_view path, ParsedPath& out, std::string& error);

    std::string text; // the whole path as written
    std::string head; // a type name, or @/scene/path
    std::vector<PathSegment> segments;
};
