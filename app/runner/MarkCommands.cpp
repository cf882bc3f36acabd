// mark REF.member · expect change REF.member [OP] N: how much a number moved since it was marked
// (the cash a race paid, the coins a lap collected). Marks are kept by the REF as written, for
// the rest of the script (a restart keeps them); a change without a mark is a script error.

#include "app/runner/Comparison.h"
#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ValueMatcher.h"

#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>

namespace {

using Marks = std::map<std::string, double>;

// The number at a member path; Ok with `number` set, or the outcome that stops the line.
Outcome ReadNumber(Engine& engine, const std::string& path, double& number) {
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(engine, path, target, error)) {
        return Outcome::Fail(error);
    }
    if (!target.value || !target.value->is_number()) {
        return Outcome::Wrong(path + " is not a number member" +
                              (target.value ? " (it is " + ValueMatcher::Show(*target.value) + ")" : ""));
    }
    number = target.value->get<double>();
    return Outcome::Pass();
}

Outcome Mark(Marks& marks, Engine& engine, const ScriptLine& line) {
    if (line.words.size() != 2 || line.words[1].quoted) {
        return Outcome::Wrong("usage: mark REF.member (a number)");
    }
    double number = 0;
    Outcome outcome = ReadNumber(engine, line.words[1].text, number);
    if (outcome.kind == Outcome::Ok) {
        marks[line.words[1].text] = number;
    }
    return outcome;
}

Outcome ExpectChange(const Marks& marks, Engine& engine, const ScriptLine& line, std::size_t first) {
    const std::size_t count = line.words.size() - first;
    Comparison comparison;
    const bool compared = count == 3 && Comparison::Parse(line.words[first + 1], comparison);
    Value expected;
    std::string error;
    if ((count != 2 && !compared) || line.words.back().quoted ||
        !ValueMatcher::Parse(engine, line.words.back(), expected, error) || !expected.is_number()) {
        return Outcome::Wrong("usage: expect change REF.member [OP] N (OP: = != < <= > >=)");
    }
    const std::string& path = line.words[first].text;
    const auto mark = marks.find(path);
    if (mark == marks.end()) {
        return Outcome::Wrong("no mark on " + path + ": write mark " + path + " first");
    }
    double now = 0;
    if (Outcome read = ReadNumber(engine, path, now); read.kind != Outcome::Ok) {
        return read;
    }
    const double change = now - mark->second;
    const std::string seen = fmt::format("changed by {:g} (from {:g} to {:g})", change, mark->second, now);
    return comparison.Judge(Value(change), expected, nullptr, seen, path);
}

} // namespace

void AddMarkCommands(ScenarioRunner& runner) {
    auto marks = std::make_shared<Marks>();
    runner.AddCommand("mark", [marks](ScenarioRunner& r, const ScriptLine& line) {
        return Mark(*marks, r.engine(), line);
    });
    runner.AddCondition("change", [marks](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectChange(*marks, r.engine(), line, first);
    });
}
