#pragma once
// RepeatedPath: a path that a check resolves again on every frame (wait-until active). It is
// split once while the text stays the same, and its type head's component is kept between checks
// (TypeHeadCache); the members after the head are read afresh each time.

#include "app/runner/ObjectPath.h"
#include "app/runner/ParsedPath.h"
#include "app/runner/TypeHeadCache.h"

#include <string>
#include <string_view>

class RepeatedPath {
public:
    /// As ObjectPath::Resolve.
    bool Resolve(Engine& engine, std::string_view path, PathTarget& out, std::string& error, PathEnd end);

private:
    ParsedPath parsed_;
    bool valid_ = false; // parsed_ holds a path that parsed
    TypeHeadCache heads_;
};
