/*
 * Turns a compiler type name into the dotted form, and cuts the short name from the full one.
 */
#include "game/shell/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace Varek::Utils {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A failed demangle falls back to the raw name. The view borrows its characters, so
    // `demangled` has to outlive the loop.
    const std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            // Steps over the second colon, so "A::B" becomes "A.B".
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    const std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace Varek::Utils
