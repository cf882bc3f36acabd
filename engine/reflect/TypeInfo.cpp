#include "engine/reflect/TypeInfo.h"

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const FieldInfo& field : type->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindStatic(std::string_view fieldName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const FieldInfo& field : type->statics) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

namespace {
// Lower is better; -1 means the argument cannot be passed.
int Fit(ArgKind wanted, ArgKind given) {
    if (wanted == given) {
        return 0;
    }
    if (wanted == ArgKind::Float && given == ArgKind::Int) {
        return 1;
    }
    return -1;
}
} // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName, ArgKind argument) const {
    const OperationInfo* best = nullptr;
    int bestFit = 100;
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const OperationInfo& operation : type->operations) {
            if (operation.name != operationName) {
                continue;
            }
            const int fit = Fit(operation.argument, argument);
            if (fit >= 0 && fit < bestFit) {
                best = &operation;
                bestFit = fit;
            }
        }
        if (best != nullptr) {
            return best; // a derived type's overloads hide the base's
        }
    }
    return nullptr;
}

bool TypeInfo::HasOperation(std::string_view operationName) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const OperationInfo& operation : type->operations) {
            if (operation.name == operationName) {
                return true;
            }
        }
    }
    return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

void TypeInfo::CollectFields(std::vector<const FieldInfo*>& out) const {
    if (base != nullptr) {
        base->CollectFields(out);
    }
    for (const FieldInfo& field : fields) {
        out.push_back(&field);
    }
}

const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [valueName, number] : values) {
        if (number == value) {
            return &valueName;
        }
    }
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view valueName, int& out) const {
    for (const auto& [candidate, number] : values) {
        if (candidate == valueName) {
            out = number;
            return true;
        }
    }
    return false;
}

std::string EnumInfo::Describe() const {
    std::string text = "one of";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += i == 0 ? " " : ", ";
        text += values[i].first;
    }
    text += " (or its number)";
    return text;
}
