/*
 * Executes script lines one by one through commands registered by name and turns their outcomes
 * into an exit code. Run parses a line, Execute finds its command and launches the app first
 * unless it is a setup command, and the command may call back into Check or Frames. Conditions
 * live in a table of their own, so a command can test them by name.
 */
#include "app/runner/ScenarioRunner.h"

#include "engine/core/SaturatingCast.h"
#include "engine/reflect/Value.h"

#include <ostream>

ScenarioRunner::ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err) {
    AddTimeCommands(*this);
    AddInputCommands(*this);
    AddClickCommand(*this);
    AddDeviceCommands(*this);
    AddCheckCommands(*this);
    AddOutputCommands(*this);
    AddAnalyticsCommands(*this);
    AddDrivingCommands(*this);
    AddMarkCommands(*this);
    AddLinkCommands(*this);
    AddAdsCommands(*this);
}

ScenarioRunner::~ScenarioRunner() {
    // The hooks run in the destructor's body, while the runner's own members still exist for them
    // to use.
    for (const auto& hook : beforeRestart) {
        hook(); // the run ends with the runner: let go of what holds on to it
    }
}

void ScenarioRunner::AddCommand(std::string name, ScenarioCommand command, bool setup) {
    // Registering a known name replaces its command and its setup flag.
    commands_[std::move(name)] = Entry{std::move(command), setup};
}

void ScenarioRunner::AddCondition(std::string name, ScenarioCondition condition) {
    conditions_[std::move(name)] = std::move(condition);
}

std::vector<std::string> ScenarioRunner::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : commands_) {
        names.push_back(name);
    }
    return names;
}

bool ScenarioRunner::EnsureLaunched(std::string& error) {
    return app_.launched() || app_.Launch(error);
}

void ScenarioRunner::Frames(int count) {
    std::string error;
    if (!EnsureLaunched(error)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Hooks run ahead of Step, so what they change is in place for that same frame.
        for (const auto& hook : beforeFrame) {
            hook();
        }
        app_.engine().Step();
    }
}

int ScenarioRunner::FramesFor(double seconds) const {
    // Saturates: a wait too long to count in frames is one that never ends in practice.
    return SaturatingCast::Ceil(seconds / app_.settings().frameStep - 1e-9);
}

// `nameWord` is the index of the condition's name. In `expect value ...` it is 1, and the
// condition receives 2 as the place where its own arguments start.
Outcome ScenarioRunner::Check(const ScriptLine& line, std::size_t nameWord) {
    if (nameWord >= line.words.size()) {
        return Outcome::Wrong("expected a condition after " + line.words[0].text);
    }
    // A wait-until checks the same condition every frame: the last one found is kept (map nodes
    // stay put, and AddCondition on a known name changes the node's function in place).
    const std::string& wanted = line.words[nameWord].text;
    if (lastCondition_ == nullptr || wanted != lastConditionName_) {
        auto it = conditions_.find(wanted);
        if (it == conditions_.end()) {
            std::string known;
            for (const auto& [name, condition] : conditions_) {
                known += (known.empty() ? "" : ", ") + name;
            }
            return Outcome::Wrong("unknown condition '" + wanted + "' (known: " + known + ")");
        }
        lastCondition_ = &it->second;
        lastConditionName_ = wanted;
    }
    std::string error;
    // The name is looked up before this, so an unknown condition does not itself cause a launch.
    if (!EnsureLaunched(error)) {
        return Outcome::Wrong(error);
    }
    return (*lastCondition_)(*this, line, nameWord + 1);
}

// The line must have at least one word; Run skips empty ones before calling.
Outcome ScenarioRunner::Execute(const ScriptLine& line) {
    const std::string& name = line.words[0].text;
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        return Outcome::Wrong("unknown command '" + name + "' (see --help)");
    }
    // Setup commands skip the launch so that they can still shape the state the app starts with.
    if (!it->second.setup) {
        std::string error;
        if (!EnsureLaunched(error)) {
            return Outcome::Wrong(error);
        }
    }
    try {
        return it->second.run(*this, line);
    } catch (const Value::exception& error) {
        // A value of a shape no command foresaw: a script error, never an abort.
        return Outcome::Wrong(error.what());
    }
}

// Stops at the first line that does not pass. Messages count lines from 1, so lines[0] is reported
// as 1.
int ScenarioRunner::Run(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ScriptLine line;
        std::string error;
        if (!ScriptLine::Parse(static_cast<int>(i + 1), lines[i], line, error)) {
            err_ << name << ":" << i + 1 << ": " << lines[i] << "\n  error: " << error << "\n";
            return 2;
        }
        if (line.words.empty()) {
            continue;
        }
        const Outcome outcome = Execute(line);
        switch (outcome.kind) {
        case Outcome::Ok:
            break;
        // Quit ends the script with success at once, skipping the remaining lines and the launch
        // check below.
        case Outcome::Quit:
            return 0;
        case Outcome::Failed:
            // Text() is called here, before another frame can run, because a described failure
            // reads live state.
            err_ << name << ":" << line.number << ": " << line.source << "\n  saw: " << outcome.Text()
                 << "\n";
            return 1;
        case Outcome::Error:
            err_ << name << ":" << line.number << ": " << line.source << "\n  error: " << outcome.Text()
                 << "\n";
            return 2;
        }
    }
    std::string error;
    // A script that is empty or holds just setup commands has not launched anything yet. Launching
    // here makes a failed start count as an error, with exit code 2.
    if (!EnsureLaunched(error)) {
        err_ << name << ": " << error << "\n";
        return 2;
    }
    return 0;
}
