#pragma once
// ScenarioRunner: runs a scenario script against a GameApp, headless. Scripts are the game's
// public test interface (bots, end-to-end tests, outside checks); docs/scenarios.md is their
// reference. Exit codes: 0 when the script ran to its end with every check holding, 1 on a
// failed check, 2 on a script or scene error.

#include "app/runner/GameApp.h"
#include "app/runner/ScriptLine.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class ScenarioRunner;

/// What one command or condition came to.
struct Outcome {
    enum Kind { Ok, Failed, Error, Quit } kind = Ok;
    std::string message; // what was seen (Failed) or what is wrong with the line (Error)
    /// Set in place of `message` for a failure whose text takes work (an object's path): a
    /// wait-until fails once a frame and shows only the last, so the text is made when it is read.
    std::function<std::string()> describe;

    static Outcome Pass() { return {}; }
    static Outcome Fail(std::string saw) { return {Failed, std::move(saw), {}}; }
    /// `describe` reads the state it describes: Text() must be called before the game runs on.
    static Outcome FailDescribed(std::function<std::string()> describe) {
        return {Failed, {}, std::move(describe)};
    }
    std::string Text() const { return describe ? describe() : message; }
    static Outcome Wrong(std::string why) { return {Error, std::move(why), {}}; }
};

/// A command: gets the whole line; words[0] is the command's name.
using ScenarioCommand = std::function<Outcome(ScenarioRunner&, const ScriptLine&)>;
/// A check usable by `expect NAME ...` and `wait-until NAME ...`; `first` indexes the word after
/// the condition's name.
using ScenarioCondition = std::function<Outcome(ScenarioRunner&, const ScriptLine&, std::size_t first)>;

class ScenarioRunner {
public:
    ScenarioRunner(GameApp& app, std::ostream& out, std::ostream& err);
    ScenarioRunner(const ScenarioRunner&) = delete; // the commands and the kept condition point into it
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    /// Runs the script's lines; `name` is used in messages.
    int Run(const std::vector<std::string>& lines, const std::string& name);

    GameApp& app() { return app_; }
    /// The engine the commands work on (a restart replaces it).
    Engine& engine() { return app_.engine(); }
    std::ostream& out() { return out_; }
    /// Runs `count` frames, launching the game first if needed.
    void Frames(int count);
    /// Frames that cover `seconds` of the run's real time.
    int FramesFor(double seconds) const;
    /// Runs a condition by name; an unknown name is a script error.
    Outcome Check(const ScriptLine& line, std::size_t nameWord);

    /// Registers a command; `setup` commands may run before launch (the device's state at launch).
    void AddCommand(std::string name, ScenarioCommand command, bool setup = false);
    void AddCondition(std::string name, ScenarioCondition condition);
    std::vector<std::string> CommandNames() const;

    /// Called before each frame the runner steps (drivers such as the autopilot hook in here).
    std::vector<std::function<void()>> beforeFrame;
    /// Called before the app restarts, while the old run still exists.
    std::vector<std::function<void()>> beforeRestart;
    ~ScenarioRunner();

private:
    struct Entry {
        ScenarioCommand run;
        bool setup;
    };
    Outcome Execute(const ScriptLine& line);
    bool EnsureLaunched(std::string& error);

    GameApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry> commands_;
    std::map<std::string, ScenarioCondition> conditions_;
    const ScenarioCondition* lastCondition_ = nullptr; // the condition Check found last, and its name
    std::string lastConditionName_;
};

// The built-in command groups, each in its own file.
void AddTimeCommands(ScenarioRunner& runner);
void AddInputCommands(ScenarioRunner& runner);
void AddClickCommand(ScenarioRunner& runner);
void AddAnalyticsCommands(ScenarioRunner& runner);
void AddDrivingCommands(ScenarioRunner& runner);
void AddDeviceCommands(ScenarioRunner& runner);
void AddCheckCommands(ScenarioRunner& runner);
void AddOutputCommands(ScenarioRunner& runner);
void AddMarkCommands(ScenarioRunner& runner);
void AddLinkCommands(ScenarioRunner& runner);
void AddAdsCommands(ScenarioRunner& runner);
