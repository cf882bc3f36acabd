/*
 * Reads the operator of a check, applies it to an actual and an expected value, and turns the
 * result into the outcome of the script line. Equality is left to ValueMatcher, while the ordering
 * operators first turn both sides into numbers. Judge builds on Compare and keeps a check that
 * failed apart from a check that could not be made.
 */
#include "app/runner/Comparison.h"

#include "app/runner/ValueMatcher.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr double kTolerance = 1e-4;

// A number, or an enum value's number.
std::optional<double> AsNumber(const Value& value, const EnumInfo* enumInfo) {
    if (value.is_number()) {
        return value.get<double>();
    }
    int number = 0;
    // An enum value arrives as its name, so it is looked up to get a number that can be ordered. A
    // text that is no name of the enum gives no number.
    if (enumInfo != nullptr && value.is_string() && enumInfo->ValueOf(value.get<std::string>(), number)) {
        return number;
    }
    return std::nullopt;
}

} // namespace

bool Comparison::Parse(const ScriptWord& word, Comparison& out) {
    static constexpr std::array<std::pair<const char*, Op>, 6> kOperators{{{"=", Op::Equal},
                                                                           {"!=", Op::NotEqual},
                                                                           {"<", Op::Less},
                                                                           {"<=", Op::LessOrEqual},
                                                                           {">", Op::Greater},
                                                                           {">=", Op::GreaterOrEqual}}};
    // A quoted "=" is a text to compare with, not an operator, so it must not be taken here.
    if (word.quoted) {
        return false;
    }
    for (const auto& [symbol, op] : kOperators) {
        if (word.text == symbol) {
            out.op_ = op;
            return true;
        }
    }
    return false;
}

Comparison::Result Comparison::Compare(const Value& actual, const Value& expected,
                                       const EnumInfo* enumInfo) const {
    auto verdict = [](bool holds) { return holds ? Result::Holds : Result::DoesNotHold; };
    // Equality works on values of any kind, so this branch never answers NotComparable.
    if (!orders()) {
        const bool equal = ValueMatcher::Matches(actual, expected, enumInfo);
        return verdict(op_ == Op::Equal ? equal : !equal);
    }
    const std::optional<double> a = AsNumber(actual, enumInfo);
    const std::optional<double> b = AsNumber(expected, enumInfo);
    if (!a || !b) {
        return Result::NotComparable;
    }
    // The strict operators need a gap wider than the tolerance and the others forgive one that
    // small. With 4.99995 against 5, < does not hold but <= and >= do.
    switch (op_) {
    case Op::Less:
        return verdict(*a < *b - kTolerance);
    case Op::LessOrEqual:
        return verdict(*a <= *b + kTolerance);
    case Op::Greater:
        return verdict(*a > *b + kTolerance);
    default:
        return verdict(*a >= *b - kTolerance);
    }
}

Outcome Comparison::Judge(const Value& actual, const Value& expected, const EnumInfo* enumInfo,
                          const std::string& seen, const std::string& subject) const {
    switch (Compare(actual, expected, enumInfo)) {
    case Result::Holds:
        return Outcome::Pass();
    case Result::DoesNotHold:
        return Outcome::Fail(Describe(seen, expected));
    default:
        // Reached when a side has no number. It is reported as Wrong rather than Fail, and shows
        // both values so that the script's author can see which one does not fit.
        return Outcome::Wrong(std::string(symbol()) + " orders numbers; " + subject + " is " +
                              ValueMatcher::Show(actual) + " and the value " + ValueMatcher::Show(expected));
    }
}

const char* Comparison::symbol() const {
    switch (op_) {
    case Op::Equal:
        return "=";
    case Op::NotEqual:
        return "!=";
    case Op::Less:
        return "<";
    case Op::LessOrEqual:
        return "<=";
    case Op::Greater:
        return ">";
    default:
        return ">=";
    }
}

std::string Comparison::Describe(const std::string& seen, const Value& expected) const {
    // With = the expected value is left out of the message; with another operator the result reads
    // like "3 (not > 5)".
    if (op_ == Op::Equal) {
        return seen;
    }
    return seen + " (not " + symbol() + " " + ValueMatcher::Show(expected) + ")";
}
