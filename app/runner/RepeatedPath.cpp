/*
 * Splits the path again when its text changes or the last parse failed, and otherwise goes
 * straight to resolving the kept one.
 */
#include "app/runner/RepeatedPath.h"

bool RepeatedPath::Resolve(Engine& engine, std::string_view path, PathTarget& out, std::string& error,
                           PathEnd end) {
    if (!valid_ || parsed_.text != path) {
        out.missing = false;
        valid_ = ParsedPath::Parse(path, parsed_, error);
        if (!valid_) {
            return false;
        }
    }
    return ObjectPath::Resolve(engine, parsed_, out, error, &heads_, end);
}
