/*
 * Cuts a path into a head and segments by scanning for '.' and '['. It checks form alone; whether
 * names exist is left to ObjectPath.
 */
#include "app/runner/ParsedPath.h"

namespace {

std::size_t EndOfName(std::string_view path, std::size_t i) {
    while (i < path.size() && path[i] != '.' && path[i] != '[') {
        ++i;
    }
    return i;
}

} // namespace

bool ParsedPath::Parse(std::string_view path, ParsedPath& out, std::string& error) {
    out.text = std::string(path);
    // Cleared so that one ParsedPath can be filled again for another path.
    out.segments.clear();
    std::size_t i = EndOfName(path, 0); // an @ head runs to its first member as a type name does
    out.head = std::string(path.substr(0, i));
    if (out.head.empty() || out.head == "@") {
        error = "a reference starts with a type name or @/scene/path";
        return false;
    }
    // `Foo.bar[2].x` gives the head Foo, then bar at position 3, index 2 at position 7 and x at
    // position 10. A position points at the '.' or '[', so cutting the text there yields the path
    // before the segment.
    while (i < path.size()) {
        PathSegment segment;
        segment.position = i;
        if (path[i] == '.') {
            const std::size_t start = ++i;
            i = EndOfName(path, i);
            segment.name = std::string(path.substr(start, i - start));
        } else {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos) {
                error = "unclosed [ in " + std::string(path);
                return false;
            }
            segment.index = true;
            segment.name = std::string(path.substr(i + 1, close - i - 1));
            i = close + 1;
        }
        if (segment.name.empty()) {
            error = "empty member in " + std::string(path);
            return false;
        }
        out.segments.push_back(std::move(segment));
    }
    return true;
}
