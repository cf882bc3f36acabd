#pragma once
// RecordInfo: a reflected value record (a plain struct such as a car's info), encoded as a JSON
// object with one member per registered field.

#include "engine/reflect/RefResolver.h"
#include "engine/reflect/Value.h"

#include <functional>
#include <string>
#include <vector>

struct RecordInfo {
    struct Field {
        std::string name;
        std::string expected;
        std::function<Value(const void* record)> encode;
        std::function<bool(void* record, const Value& value, const RefResolver& refs, std::string& error)>
            decode;
    };
    std::string name;
    std::vector<Field> fields;
};
