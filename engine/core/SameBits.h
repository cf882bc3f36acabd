#pragma once
// SameBits: whether two values hold the very same bytes. Caches compare this way, not with ==:
// -0 and 0 differ, a NaN equals itself, so a value reused on SameBits is exactly the one a fresh
// computation would start from.

#include <cstring>
#include <type_traits>

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
