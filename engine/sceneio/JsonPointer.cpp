#include "engine/sceneio/JsonPointer.h"

std::string JsonPointer::Child(std::string_view base, std::string_view token) {
    std::string pointer(base);
    pointer += '/';
    for (char c : token) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
    return pointer;
}

std::string JsonPointer::Child(std::string_view base, std::size_t index) {
    std::string pointer(base);
    pointer += '/';
    pointer += std::to_string(index);
    return pointer;
}
