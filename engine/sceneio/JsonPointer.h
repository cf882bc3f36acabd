#pragma once
// JsonPointer: builds the JSON pointers (RFC 6901) that scene errors use to say where in a file a
// value sits, e.g. /objects/0/children/1/components/0/fields/onClick/0.

#include <cstddef>
#include <string>
#include <string_view>

class JsonPointer {
public:
    /// `base` followed by the member `token`, escaped ('~' as ~0, '/' as ~1).
    static std::string Child(std::string_view base, std::string_view token);
    static std::string Child(std::string_view base, std::size_t index);
};
