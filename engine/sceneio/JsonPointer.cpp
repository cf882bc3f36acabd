/*
 * Extends a JSON pointer by one step, either an object key or an array index. The base is copied
 * as it is, so it must already be escaped.
 */
#include "engine/sceneio/JsonPointer.h"

#include <charconv>

std::string JsonPointer::Child(std::string_view base, std::string_view token) {
    std::string pointer;
    pointer.reserve(base.size() + 1 + token.size());
    pointer += base;
    pointer += '/';
    // Most tokens need no escape: copied in runs up to the next '~' or '/'.
    std::size_t run = 0;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' || token[i] == '/') {
            pointer.append(token.data() + run, i - run);
            // Escaping keeps a key's own slash from reading as a separator: base "/a" with token
            // "b/c" gives "/a/b~1c".
            pointer += token[i] == '~' ? "~0" : "~1";
            run = i + 1;
        }
    }
    pointer.append(token.data() + run, token.size() - run);
    return pointer;
}

std::string JsonPointer::Child(std::string_view base, std::size_t index) {
    // Room for the 20 digits of the largest 64-bit index, so the conversion cannot run out of
    // space.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string pointer;
    pointer.reserve(base.size() + 1 + static_cast<std::size_t>(end - digits));
    pointer += base;
    pointer += '/';
    pointer.append(digits, end);
    return pointer;
}
