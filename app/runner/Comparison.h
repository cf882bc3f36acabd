#pragma once
// Comparison: the operator of a check that compares (`expect value REF.member OP VALUE`,
// `expect pref KEY OP VALUE`, `expect change REF.member OP N`). `=` and `!=` compare as the
// game would (see ValueMatcher); `<`, `<=`, `>`, `>=` order numbers, an enum by its number,
// with numbers within 1e-4 counting as equal, so `<` means less by more than that.

#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScriptLine.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

#include <string>

class Comparison {
public:
    enum class Result { Holds, DoesNotHold, NotComparable };

    /// Equality, as the forms without an operator compare.
    Comparison() = default;
    /// Reads an operator word (unquoted `=`, `!=`, `<`, `<=`, `>` or `>=`); false for any other word.
    static bool Parse(const ScriptWord& word, Comparison& out);

    /// NotComparable when an ordering meets something that is not a number (or enum).
    Result Compare(const Value& actual, const Value& expected, const EnumInfo* enumInfo = nullptr) const;
    /// The check's outcome: a pass, a failure showing `seen`, or a script error naming `subject`
    /// when the values cannot be ordered (a member's kind is fixed, so that is the script's fault).
    Outcome Judge(const Value& actual, const Value& expected, const EnumInfo* enumInfo,
                  const std::string& seen, const std::string& subject) const;
    /// True for `<`, `<=`, `>` and `>=`.
    bool orders() const { return op_ != Op::Equal && op_ != Op::NotEqual; }
    const char* symbol() const;
    /// What a failed check shows: what it saw, and for an operator other than `=` what it missed.
    std::string Describe(const std::string& seen, const Value& expected) const;

private:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Op op_ = Op::Equal;
};
