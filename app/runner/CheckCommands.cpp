// expect CONDITION ... and the built-in conditions: scene, active, inactive, gone, text, value,
// pref, timescale, volume, log, no-log, logs.

#include "app/runner/Comparison.h"
#include "app/runner/ObjectPath.h"
#include "app/runner/RepeatedPath.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ValueMatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

// Checks that exactly count words follow the condition's name, which ends just before first.
// Callers return the result as it is unless its kind is Ok, so they can then index those words
// freely.
Outcome Arity(const ScriptLine& line, std::size_t first, std::size_t count, const char* usage) {
    if (line.words.size() != first + count) {
        return Outcome::Wrong(std::string("usage: expect ") + usage);
    }
    return Outcome::Pass();
}

// Takes its arguments by value because both are lower-cased in place. The lambda's unsigned char
// parameter keeps negative char values out of tolower.
bool SameText(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Serves both `active` and `inactive`, with wanted telling which. The two share one RepeatedPath,
// which is passed in so that it lives on between checks.
Outcome ExpectActive(Engine& engine, const ScriptLine& line, std::size_t first, bool wanted,
                     RepeatedPath& paths) {
    if (Outcome usage = Arity(line, first, 1, wanted ? "active REF" : "inactive REF");
        usage.kind != Outcome::Ok) {
        return usage;
    }
    PathTarget target;
    std::string error;
    if (!paths.Resolve(engine, line.words[first].text, target, error, PathEnd::Object)) {
        // A type with no active object anywhere is, for a script, inactive.
        const bool noActive =
            error.rfind("no ", 0) == 0 && error.find("on an active object") != std::string::npos;
        // This rests on the wording of the resolver's message, which must start with "no " and
        // contain "on an active object". If that wording changes, `inactive` starts failing for
        // such types. Other errors fail both conditions.
        return !wanted && noActive ? Outcome::Pass() : Outcome::Fail(error);
    }
    GameObject* object = target.gameObject();
    // A path can resolve and still end at no object. Nothing there counts as not active, so
    // `inactive` passes and `active` fails.
    if (object == nullptr) {
        return wanted ? Outcome::Fail("none") : Outcome::Pass();
    }
    if (object->activeInHierarchy() == wanted) {
        return Outcome::Pass();
    }
    // The message is built by a function, not at once, so a check repeated every frame doesn't
    // have to compose a path each time. It holds a Ref because the object may be destroyed before
    // the function is called, and it describes the object as it is at that moment.
    return Outcome::FailDescribed([seen = Ref<GameObject>(object)] {
        const GameObject* now = seen.Get();
        if (now == nullptr) {
            return std::string("none");
        }
        // An object that is itself switched on but still not active in the hierarchy must have an
        // inactive parent, and the message says so.
        return now->Path() + (now->activeInHierarchy() ? " is active"
                              : now->activeSelf()      ? " is inactive (a parent is inactive)"
                                                       : " is inactive");
    });
}

// The text of the Text component on the object a reference ends at (or the text value itself).
bool ReadText(Engine& engine, const std::string& path, std::string& out, std::string& error) {
    PathTarget target;
    if (!ObjectPath::Resolve(engine, path, target, error)) {
        return false;
    }
    // A path that ends at a string member gives that string directly, so the check also works on
    // texts that are not shown by a Text component.
    if (target.value && target.value->is_string()) {
        out = target.value->get<std::string>();
        return true;
    }
    GameObject* object = target.gameObject();
    // The type is looked up by name in the registry. If no Text type is registered the read ends
    // with an error, the same one as for a missing object.
    const TypeInfo* textType = TypeRegistry::Global().Find("Text");
    if (object == nullptr || textType == nullptr) {
        error = "no object";
        return false;
    }
    for (const auto& component : object->components()) {
        const TypeInfo* type = TypeRegistry::Global().FindFor(*component);
        // Accepts types derived from Text as well, and takes the first such component in the
        // object's own order. Children are not searched.
        if (type != nullptr && type->IsA(*textType)) {
            // Relies on the type describing a string field called "text", as the result of
            // FindField is used directly.
            out = type->FindField("text")->get(component.get()).get<std::string>();
            return true;
        }
    }
    error = object->Path() + " has no Text";
    return false;
}

// Shared by `timescale` and `volume`. The caller reads the actual number anew on each check and
// passes it in.
Outcome ExpectNumber(Engine& engine, const ScriptLine& line, std::size_t first, double actual,
                     const char* usage) {
    if (Outcome wrongUsage = Arity(line, first, 1, usage); wrongUsage.kind != Outcome::Ok) {
        return wrongUsage;
    }
    Value expected;
    std::string error;
    // A word that parses to something other than a number, such as a text, is treated like one
    // that doesn't parse: both are usage errors.
    if (!ValueMatcher::Parse(engine, line.words[first], expected, error) || !expected.is_number()) {
        return Outcome::Wrong(std::string("usage: expect ") + usage);
    }
    return ValueMatcher::Matches(Value(actual), expected) ? Outcome::Pass()
                                                          : Outcome::Fail(ValueMatcher::Dump(Value(actual)));
}

// What a failed pref check shows.
std::string ShownEntry(const PreferenceStore::Entry* entry) {
    if (entry == nullptr) {
        return "absent";
    }
    // A number is shown bare and a text through Dump, so the two kinds can be told apart in a
    // failure message.
    return entry->isInt ? std::to_string(entry->intValue) : ValueMatcher::Dump(Value(entry->text));
}

// `expect pref KEY VALUE|absent`: an int equals a whole number, a text a "text".
Outcome ExpectPrefEquals(Engine& engine, const PreferenceStore::Entry* entry, const ScriptWord& wanted) {
    const std::string stored = ShownEntry(entry);
    if (entry == nullptr) {
        // With nothing stored, only the bare word absent passes. A quoted "absent" means a stored
        // text with that content, so it fails here.
        return !wanted.quoted && wanted.text == "absent" ? Outcome::Pass() : Outcome::Fail(stored);
    }
    if (wanted.quoted) {
        // Kinds are not converted: a stored number 5 doesn't equal the text "5", nor a stored text
        // "5" the number 5.
        return !entry->isInt && entry->text == wanted.text ? Outcome::Pass() : Outcome::Fail(stored);
    }
    // Has to come before the parse, or the bare word would be judged as a value and reported as a
    // script error instead of a failed check.
    if (wanted.text == "absent") {
        return Outcome::Fail(stored);
    }
    Value expected;
    std::string error;
    // Stored numbers are whole, so an expected value such as 2.5 could not be equal to one and is
    // refused as a script error.
    if (!ValueMatcher::Parse(engine, wanted, expected, error) || !expected.is_number_integer()) {
        return Outcome::Wrong("a stored value is a whole number or a \"text\"");
    }
    return entry->isInt && entry->intValue == expected.get<long long>() ? Outcome::Pass()
                                                                        : Outcome::Fail(stored);
}

// `expect pref KEY OP VALUE`: a number, a "text", or absent (with = and != only). What is stored
// may change kind at run time, so an order that meets a text or nothing fails rather than erring.
Outcome ExpectPrefCompared(Engine& engine, const PreferenceStore::Entry* entry, const Comparison& comparison,
                           const ScriptWord& wanted) {
    const std::string stored = ShownEntry(entry);
    if (!wanted.quoted && wanted.text == "absent") {
        // Being absent has no place in an order, so `pref KEY < absent` is a script error whatever
        // is stored.
        if (comparison.orders()) {
            return Outcome::Wrong(std::string("absent takes = or !=, not ") + comparison.symbol());
        }
        const bool equal = entry == nullptr;
        // Ordering operators were refused above, so anything but "=" is "!=" here. With nothing
        // stored "= absent" passes and "!= absent" fails, and with an entry it is the other way
        // round.
        const bool holds = std::string(comparison.symbol()) == "=" ? equal : !equal;
        return holds ? Outcome::Pass() : Outcome::Fail(stored);
    }
    Value expected;
    std::string error;
    if (!ValueMatcher::Parse(engine, wanted, expected, error) || (!wanted.quoted && !expected.is_number())) {
        return Outcome::Wrong("a stored value is compared with a number, a \"text\" or absent");
    }
    // This looks at what the script wrote, which doesn't change during a run, so it can be a
    // script error. What is stored is judged by Compare below.
    if (comparison.orders() && !expected.is_number()) {
        return Outcome::Wrong(std::string(comparison.symbol()) + " orders numbers, not texts");
    }
    // A missing entry is compared as null, which lets `!=` and the ordering operators go through
    // the same Compare call as stored values.
    const Value actual = entry == nullptr ? Value(nullptr)
                         : entry->isInt   ? Value(static_cast<long long>(entry->intValue))
                                          : Value(entry->text);
    // Any result other than Holds is a failed check, so a kind that can't be compared gives Fail
    // and not Wrong.
    return comparison.Compare(actual, expected) == Comparison::Result::Holds
               ? Outcome::Pass()
               : Outcome::Fail(comparison.Describe(stored, expected));
}

Outcome ExpectPref(Engine& engine, const ScriptLine& line, std::size_t first) {
    const std::size_t count = line.words.size() - first;
    Comparison comparison;
    // Three words count as a comparison only if the middle one is an operator. In `expect pref
    // coins >= 10` first is 2 and count is 3, so the operator is at 3 and the value at 4.
    const bool compared = count == 3 && Comparison::Parse(line.words[first + 1], comparison);
    if (count != 2 && !compared) {
        return Outcome::Wrong("usage: expect pref KEY [OP] VALUE|absent (OP: = != < <= > >=)");
    }
    const std::string& key = line.words[first].text;
    const PreferenceStore::Entry* found = nullptr;
    // A local list that must stay alive until the return below, because found points into it.
    const std::vector<PreferenceStore::Entry> entries =
        engine.GetService<PlatformService>().prefs().Entries();
    for (const PreferenceStore::Entry& entry : entries) {
        if (entry.key == key) {
            found = &entry;
            break;
        }
    }
    // The expected value is the last word in both forms, at first + 1 without an operator and at
    // first + 2 with one.
    const ScriptWord& wanted = line.words[first + count - 1];
    return compared ? ExpectPrefCompared(engine, found, comparison, wanted)
                    : ExpectPrefEquals(engine, found, wanted);
}

Outcome ExpectValue(Engine& engine, const ScriptLine& line, std::size_t first) {
    const std::size_t count = line.words.size() - first;
    Comparison comparison;
    const bool compared = count == 3 && Comparison::Parse(line.words[first + 1], comparison);
    if (count != 2 && !compared) {
        return Outcome::Wrong("usage: expect value REF.member [OP] VALUE (OP: = != < <= > >=)");
    }
    const std::string& path = line.words[first].text;
    PathTarget target;
    std::string error;
    // A path that doesn't resolve is a failed check here, as the object may not exist yet. A path
    // that resolves to an object without a member is a mistake in the script, hence Wrong just
    // below.
    if (!ObjectPath::Resolve(engine, path, target, error)) {
        return Outcome::Fail(error);
    }
    if (!target.value) {
        return Outcome::Wrong(path + " names an object, not a member");
    }
    Value expected;
    // The parser's own message is passed on, as it says more about the bad value than a usage line
    // would.
    if (!ValueMatcher::Parse(engine, line.words[first + count - 1], expected, error)) {
        return Outcome::Wrong(error);
    }
    // Null when the path didn't end at a described field or that field is not an enum. Judge gets
    // it alongside the raw value, so it has the enum's description at hand.
    const EnumInfo* enumInfo = target.field ? target.field->enumInfo : nullptr;
    // In the form without an operator comparison is still as it was constructed, and its default
    // decides how the two values are judged.
    return comparison.Judge(*target.value, expected, enumInfo, ValueMatcher::Show(*target.value), path);
}

// Destroyed, or nothing of that name: a wrong path (an unknown type or member) is a script error,
// so a misspelt check cannot pass.
Outcome ExpectGone(Engine& engine, const ScriptLine& line, std::size_t first) {
    if (Outcome usage = Arity(line, first, 1, "gone REF"); usage.kind != Outcome::Ok) {
        return usage;
    }
    const std::string& path = line.words[first].text;
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(engine, path, target, error)) {
        // The missing flag separates the two reasons for not resolving: an object that isn't there
        // passes, while any other error is a mistake in the path.
        return target.missing ? Outcome::Pass() : Outcome::Wrong(error);
    }
    Object* object = target.object;
    // The path may end at a member instead of an object. That is allowed when the member holds a
    // reference, seen here as null or as an object with a "handle" key. A number or a text has
    // nothing that could be gone.
    if (target.value) {
        const bool reference =
            target.value->is_null() || (target.value->is_object() && target.value->contains("handle"));
        if (!reference) {
            return Outcome::Wrong(path + " is a value, not an object");
        }
        object = ObjectPath::FromReferenceValue(*target.value);
    }
    // A reference that is null or leads to no object counts as gone, just like an object that has
    // been destroyed.
    if (object == nullptr || object->IsDestroyed()) {
        return Outcome::Pass();
    }
    const GameObject* owner = dynamic_cast<GameObject*>(object);
    if (owner == nullptr) {
        // An Object that is not a GameObject is taken to be a Component, and the unchecked cast
        // depends on that. The message then names the object the component sits on.
        owner = &static_cast<Component*>(object)->gameObject();
    }
    return Outcome::Fail(owner->Path() + " is still there");
}

// Log lines, written while output was on, that contain `text`.
std::vector<const LogRecord*> LogLinesWith(const std::string& text) {
    // The lines come back in the order of the history, which is why callers can use front for the
    // earliest and back for the latest. The pointers are meant for use at once and are not kept
    // between checks.
    std::vector<const LogRecord*> lines;
    for (const LogRecord& record : Log::History()) {
        // The formatted line is searched as well, so a script can look for text that Format adds
        // around the message. A line matching both ways is still listed once.
        if (record.message.find(text) != std::string::npos ||
            Log::Format(record).find(text) != std::string::npos) {
            lines.push_back(&record);
        }
    }
    return lines;
}

Outcome ExpectLogCount(const ScriptLine& line, std::size_t first) {
    char* end = nullptr;
    const bool sized = line.words.size() == first + 2 && !line.words[first + 1].quoted;
    // When the line has the wrong shape strtol is not called, so end stays null. The test below
    // looks at !sized first, which keeps *end from being read in that case.
    const long wanted = sized ? std::strtol(line.words[first + 1].text.c_str(), &end, 10) : -1;
    if (!sized || !line.words[first].quoted || *end != '\0' || wanted < 0) {
        return Outcome::Wrong("usage: expect logs \"TEXT\" N (a whole number)");
    }
    const std::vector<const LogRecord*> lines = LogLinesWith(line.words[first].text);
    // The count must be exact: with three matching lines `logs "TEXT" 2` fails. N = 0 asks for the
    // same as no-log.
    if (static_cast<long>(lines.size()) == wanted) {
        return Outcome::Pass();
    }
    std::string seen =
        std::to_string(lines.size()) + (lines.size() == 1 ? " line contains it" : " lines contain it");
    if (!lines.empty()) {
        seen += "; the last: " + Log::Format(*lines.back());
    }
    return Outcome::Fail(seen);
}

// Reads the volume through the type registry, with a null instance because the field is static. If
// AudioListener or its volume is not registered the result is 1.0, so `expect volume 1` passes
// then.
double ListenerVolume() {
    const TypeInfo* listener = TypeRegistry::Global().Find("AudioListener");
    const FieldInfo* volume = listener ? listener->FindStatic("volume") : nullptr;
    return volume ? volume->get(nullptr).get<double>() : 1.0;
}

} // namespace

void AddCheckCommands(ScenarioRunner& runner) {
    // The 1 is the index where the condition starts, just after the word expect itself.
    runner.AddCommand("expect", [](ScenarioRunner& r, const ScriptLine& line) { return r.Check(line, 1); });

    runner.AddCondition("scene", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        if (Outcome usage = Arity(line, first, 1, "scene NAME"); usage.kind != Outcome::Ok) {
            return usage;
        }
        const std::string& active = r.engine().scenes().activeScene().name();
        // Scene names are compared without regard to case, unlike the texts and log lines below.
        return SameText(active, line.words[first].text) ? Outcome::Pass() : Outcome::Fail(active);
    });
    // wait-until repeats these every frame: the path is split once and the component its type head
    // names is kept between checks.
    auto paths = std::make_shared<RepeatedPath>();
    // Both lambdas copy the shared pointer, so the kept path lives as long as either condition is
    // registered, well after this function has returned.
    runner.AddCondition("active", [paths](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectActive(r.engine(), line, first, true, *paths);
    });
    runner.AddCondition("inactive", [paths](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectActive(r.engine(), line, first, false, *paths);
    });
    runner.AddCondition("gone", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectGone(r.engine(), line, first);
    });
    runner.AddCondition("text", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        // The expected text has to be quoted, and it is compared whole and with its case. An empty
        // text can be checked by writing "".
        if (line.words.size() != first + 2 || !line.words[first + 1].quoted) {
            return Outcome::Wrong("usage: expect text REF \"TEXT\"");
        }
        std::string text, error;
        if (!ReadText(r.engine(), line.words[first].text, text, error)) {
            return Outcome::Fail(error);
        }
        return text == line.words[first + 1].text ? Outcome::Pass()
                                                  : Outcome::Fail(ValueMatcher::Dump(Value(text)));
    });
    runner.AddCondition("value", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectValue(r.engine(), line, first);
    });
    runner.AddCondition("pref", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectPref(r.engine(), line, first);
    });
    runner.AddCondition("timescale", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        // The time scale is read when the condition runs, not when it is registered, so each
        // repeat sees the current one.
        return ExpectNumber(r.engine(), line, first, Time::timeScale(), "timescale V");
    });
    runner.AddCondition("volume", [](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectNumber(r.engine(), line, first, ListenerVolume(), "volume V");
    });
    runner.AddCondition("log", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        if (line.words.size() != first + 1 || !line.words[first].quoted) {
            return Outcome::Wrong("usage: expect log \"TEXT\"");
        }
        // Searches the whole history, so a line written long before this check also passes it.
        if (!LogLinesWith(line.words[first].text).empty()) {
            return Outcome::Pass();
        }
        // The number is the size of the whole history. A 0 tells the script's writer that nothing
        // was recorded at all, as opposed to a text that was misspelt.
        return Outcome::Fail("no such log line among " + std::to_string(Log::History().size()));
    });
    runner.AddCondition("no-log", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        if (line.words.size() != first + 1 || !line.words[first].quoted) {
            return Outcome::Wrong("usage: expect no-log \"TEXT\"");
        }
        const std::vector<const LogRecord*> lines = LogLinesWith(line.words[first].text);
        // Shows the earliest matching line, which is usually nearest to the cause, while logs
        // shows the latest.
        return lines.empty() ? Outcome::Pass() : Outcome::Fail("written: " + Log::Format(*lines.front()));
    });
    runner.AddCondition("logs", [](ScenarioRunner&, const ScriptLine& line, std::size_t first) {
        return ExpectLogCount(line, first);
    });
}
