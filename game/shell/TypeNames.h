#pragma once
// The full and short names of a game class, as its log lines show them ("Varek.Utils.AdsManager",
// "AdsManager"), taken from the compiler's own type name.

#include <string>
#include <typeinfo>

namespace Varek::Utils {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

} // namespace Varek::Utils
