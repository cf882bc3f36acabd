#pragma once
// StoreNamed: sets a value in a map keyed by name, assigning in place when the name is already
// there, so a value set every frame (material and shader properties) does not allocate.

#include <string>
#include <string_view>
#include <utility>

template <class Map, class Value>
void StoreNamed(Map& map, std::string_view key, Value value) {
    if (auto found = map.find(key); found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::string(key), std::move(value));
    }
}
