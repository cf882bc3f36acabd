/*
 * Answers look-ups on reflected types by walking the base pointers upwards from the type asked, so
 * a match on a derived type is returned before one on its base. Fields match by name alone;
 * operations also weigh the kind of the argument. The pointers handed out refer to elements inside
 * the types' vectors, so growing such a vector can invalidate them.
 */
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
    // Scores one overload: 0 for the same kind, 1 for an Int widened to Float. The reverse, Float
    // to Int, is refused because it would lose the fraction.
    if (wanted == given) {
        return 0;
    }
    if (wanted == ArgKind::Float && given == ArgKind::Int) {
        return 1;
    }
    return -1;
}

// The best-fitting overload among a type's and then its bases' operations of one kind (`list`
// is a pointer to the member vector); a derived type's overloads hide the base's.
template <class Info>
const Info* FindBest(const TypeInfo* type, std::vector<Info> TypeInfo::*list, std::string_view operationName,
                     ArgKind argument) {
    for (; type != nullptr; type = type->base) {
        const Info* best = nullptr;
        // Starts above the worst score Fit gives, so the first usable overload is always taken.
        int bestFit = 100;
        for (const Info& operation : type->*list) {
            if (operation.name != operationName) {
                continue;
            }
            const int fit = Fit(operation.argument, argument);
            // The strict comparison keeps the first of equal fits. With a Float and an Int
            // overload and an Int argument, Float is taken at score 1, then replaced by Int at
            // score 0.
            if (fit >= 0 && fit < bestFit) {
                best = &operation;
                bestFit = fit;
            }
        }
        // Any fit at this level ends the search, so a derived Float overload beats a base's exact
        // Int one. If nothing here fits, the base is still tried: a derived overload taking only
        // String does not block a base's Int.
        if (best != nullptr) {
            return best;
        }
    }
    return nullptr;
}

template <class Info>
bool HasNamed(const TypeInfo* type, std::vector<Info> TypeInfo::*list, std::string_view operationName) {
    // Ignores argument kinds, so a name can be present here while FindBest returns nullptr for a
    // given argument.
    for (; type != nullptr; type = type->base) {
        for (const Info& operation : type->*list) {
            if (operation.name == operationName) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName, ArgKind argument) const {
    return FindBest(this, &TypeInfo::operations, operationName, argument);
}

bool TypeInfo::HasOperation(std::string_view operationName) const {
    return HasNamed(this, &TypeInfo::operations, operationName);
}

const StaticOperationInfo* TypeInfo::FindStaticOperation(std::string_view operationName,
                                                         ArgKind argument) const {
    return FindBest(this, &TypeInfo::staticOperations, operationName, argument);
}

bool TypeInfo::HasStaticOperation(std::string_view operationName) const {
    return HasNamed(this, &TypeInfo::staticOperations, operationName);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Compares addresses, not names; a type counts as being itself.
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

void TypeInfo::CollectFields(std::vector<const FieldInfo*>& out) const {
    // Appends without clearing `out`. A field name declared in both base and derived type appears
    // twice, whereas FindField returns just the derived one.
    if (base != nullptr) {
        base->CollectFields(out);
    }
    for (const FieldInfo& field : fields) {
        out.push_back(&field);
    }
}

const std::string* EnumInfo::NameOf(int value) const {
    // When several names share a number, the first listed is returned.
    for (const auto& [valueName, number] : values) {
        if (number == value) {
            return &valueName;
        }
    }
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view valueName, int& out) const {
    // `out` is written only on a match; a failed look-up leaves the caller's value alone.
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
        // Values A and B give "one of A, B (or its number)".
        text += i == 0 ? " " : ", ";
        text += values[i].first;
    }
    text += " (or its number)";
    return text;
}
