#include "engine/sceneio/JsonPointer.h"

#include <charconv>

std::string JsonPointer::Child(std::string_view base, std::string_view token) {
    std::string pointer;
    pointer.reserve(base.size() + 1 + token.size());
    pointer += base;
    pointer += '/';
    // Most tokens need no escape: copied in runs up to the next '~' or '/'.
    for (std::size_t special; (special = token.find_first_of("~/")) != std::string_view::npos;) {
        pointer += token.substr(0, special);
        pointer += token[special] == '~' ? "~0" : "~1";
        token.remove_prefix(special + 1);
    }
    pointer += token;
    return pointer;
}

std::string JsonPointer::Child(std::string_view base, std::size_t index) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string pointer;
    pointer.reserve(base.size() + 1 + static_cast<std::size_t>(end - digits));
    pointer += base;
    pointer += '/';
    pointer.append(digits, end);
    return pointer;
}
