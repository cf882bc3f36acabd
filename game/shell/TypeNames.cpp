/*
 * Demangles a type's name through the C++ ABI and writes it with dots; the short name is cut from
 * the full one.
 */
#include "game/shell/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Varek::Utils {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    const std::size_t dot = full.rfind('.');
    // "Varek.Utils.AdsManager" gives "AdsManager"; a name without a dot is returned whole.
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace Varek::Utils
