// expect CONDITION ... and the built-in conditions: scene, active, inactive, text, value, pref,
// timescale, volume, log.

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ValueMatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cctype>

namespace {

Outcome Arity(const ScriptLine& line, std::size_t first, std::size_t count, const char* usage) {
    if (line.words.size() != first + count) {
        return Outcome::Wrong(std::string("usage: expect ") + usage);
    }
    return Outcome::Pass();
}

bool SameText(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

Outcome ExpectActive(const ScriptLine& line, std::size_t first, bool wanted) {
    if (Outcome usage = Arity(line, first, 1, wanted ? "active REF" : "inactive REF");
        usage.kind != Outcome::Ok) {
        return usage;
    }
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(line.words[first].text, target, error)) {
        // A type with no active object anywhere is, for a script, inactive.
        const bool noActive =
            error.rfind("no ", 0) == 0 && error.find("on an active object") != std::string::npos;
        return !wanted && noActive ? Outcome::Pass() : Outcome::Fail(error);
    }
    GameObject* object = target.gameObject();
    if (object == nullptr) {
        return wanted ? Outcome::Fail("none") : Outcome::Pass();
    }
    if (object->activeInHierarchy() == wanted) {
        return Outcome::Pass();
    }
    return Outcome::Fail(object->Path() + (object->activeInHierarchy() ? " is active"
                                           : object->activeSelf()      ? " is inactive (a parent is inactive)"
                                                                       : " is inactive"));
}

// The text of the Text component on the object a reference ends at (or the text value itself).
bool ReadText(const std::string& path, std::string& out, std::string& error) {
    PathTarget target;
    if (!ObjectPath::Resolve(path, target, error)) {
        return false;
    }
    if (target.value && target.value->is_string()) {
        out = target.value->get<std::string>();
        return true;
    }
    GameObject* object = target.gameObject();
    const TypeInfo* textType = TypeRegistry::Global().Find("Text");
    if (object == nullptr || textType == nullptr) {
        error = "no object";
        return false;
    }
    for (const auto& component : object->components()) {
        const TypeInfo* type = TypeRegistry::Global().FindFor(*component);
        if (type != nullptr && type->IsA(*textType)) {
            out = type->FindField("text")->get(component.get()).get<std::string>();
            return true;
        }
    }
    error = object->Path() + " has no Text";
    return false;
}

Outcome ExpectNumber(const ScriptLine& line, std::size_t first, double actual, const char* usage) {
    if (Outcome wrongUsage = Arity(line, first, 1, usage); wrongUsage.kind != Outcome::Ok) {
        return wrongUsage;
    }
    Value expected;
    std::string error;
    if (!ValueMatcher::Parse(line.words[first], expected, error) || !expected.is_number()) {
        return Outcome::Wrong(std::string("usage: expect ") + usage);
    }
    return ValueMatcher::Matches(Value(actual), expected) ? Outcome::Pass()
                                                          : Outcome::Fail(Value(actual).dump());
}

Outcome ExpectPref(const ScriptLine& line, std::size_t first) {
    if (Outcome usage = Arity(line, first, 2, "pref KEY VALUE|absent"); usage.kind != Outcome::Ok) {
        return usage;
    }
    const std::string& key = line.words[first].text;
    const ScriptWord& wanted = line.words[first + 1];
    PreferenceStore& store = PlatformService::Get().prefs();
    std::string stored = "absent";
    for (const PreferenceStore::Entry& entry : store.Entries()) {
        if (entry.key == key) {
            stored = entry.isInt ? std::to_string(entry.intValue) : Value(entry.text).dump();
            if (!wanted.quoted && wanted.text != "absent") {
                Value expected;
                std::string error;
                if (!ValueMatcher::Parse(wanted, expected, error) || !expected.is_number_integer()) {
                    return Outcome::Wrong("a stored value is a whole number or a \"text\"");
                }
                return entry.isInt && entry.intValue == expected.get<long long>() ? Outcome::Pass()
                                                                                  : Outcome::Fail(stored);
            }
            if (wanted.quoted) {
                return !entry.isInt && entry.text == wanted.text ? Outcome::Pass() : Outcome::Fail(stored);
            }
            return Outcome::Fail(stored);
        }
    }
    return !wanted.quoted && wanted.text == "absent" ? Outcome::Pass() : Outcome::Fail(stored);
}

Outcome ExpectValue(const ScriptLine& line, std::size_t first) {
    if (Outcome usage = Arity(line, first, 2, "value REF.member VALUE"); usage.kind != Outcome::Ok) {
        return usage;
    }
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(line.words[first].text, target, error)) {
        return Outcome::Fail(error);
    }
    Value actual = target.value ? *target.value : Value(nullptr);
    if (!target.value) {
        return Outcome::Wrong(line.words[first].text + " names an object, not a member");
    }
    Value expected;
    if (!ValueMatcher::Parse(line.words[first + 1], expected, error)) {
        return Outcome::Wrong(error);
    }
    const EnumInfo* enumInfo = target.field ? target.field->enumInfo : nullptr;
    return ValueMatcher::Matches(actual, expected, enumInfo) ? Outcome::Pass()
                                                             : Outcome::Fail(ValueMatcher::Show(actual));
}

double ListenerVolume() {
    const TypeInfo* listener = TypeRegistry::Global().Find("AudioListener");
    const FieldInfo* volume = listener ? listener->FindStatic("volume") : nullptr;
    return volume ? volume->get(nullptr).get<double>() : 1.0;
}

} // namespace

void AddCheckCommands(ScenarioRunner& runner) {
    runner.AddCommand("expect", [](ScenarioRunner& r, const ScriptLine& line) { return r.Check(line, 1); });

    runner.AddCondition("scene", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        if (Outcome usage = Arity(line, first, 1, "scene NAME"); usage.kind != Outcome::Ok) {
            return usage;
        }
        const std::string& active = SceneManager::GetActiveScene().name();
        return SameText(active, line.words[first].text) ? Outcome::Pass() : Outcome::Fail(active);
    });
    runner.AddCondition("active", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectActive(line, first, true);
    });
    runner.AddCondition("inactive", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectActive(line, first, false);
    });
    runner.AddCondition("text", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        if (line.words.size() != first + 2 || !line.words[first + 1].quoted) {
            return Outcome::Wrong("usage: expect text REF \"TEXT\"");
        }
        std::string text, error;
        if (!ReadText(line.words[first].text, text, error)) {
            return Outcome::Fail(error);
        }
        return text == line.words[first + 1].text ? Outcome::Pass() : Outcome::Fail(Value(text).dump());
    });
    runner.AddCondition("value", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectValue(line, first);
    });
    runner.AddCondition("pref", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectPref(line, first);
    });
    runner.AddCondition("timescale", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectNumber(line, first, Time::timeScale(), "timescale V");
    });
    runner.AddCondition("volume", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectNumber(line, first, ListenerVolume(), "volume V");
    });
    runner.AddCondition("log", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        if (line.words.size() != first + 1 || !line.words[first].quoted) {
            return Outcome::Wrong("usage: expect log \"TEXT\"");
        }
        for (const LogRecord& record : Log::History()) {
            if (record.message.find(line.words[first].text) != std::string::npos ||
                Log::Format(record).find(line.words[first].text) != std::string::npos) {
                return Outcome::Pass();
            }
        }
        return Outcome::Fail("no such log line among " + std::to_string(Log::History().size()));
    });
}
