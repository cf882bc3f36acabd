// call REF.Operation [ARG] · call Type.StaticOperation [ARG] · set REF.member VALUE ·
// destroy REF · key NAME · pointer X Y

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ValueMatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// Resolves script words to run-time objects: any REF or a reference value.
class ScriptRefs : public RefResolver {
public:
    // The wanted type is ignored here; the result carries the type registered for the object
    // itself. A reference that leads to no object is an error, not a null result.
    RefResult Resolve(const Value& reference, const TypeInfo*, std::string& error) const override {
        Object* object = ObjectPath::FromReferenceValue(reference);
        if (object == nullptr) {
            error = "the reference names nothing (destroyed?)";
            return {};
        }
        return {true, object, TypeRegistry::Global().FindFor(*object)};
    }
};

// Tries the readings in a fixed order: quoted text, true or false, a number, and last a REF.
// Quoting therefore forces text: "5" in quotes is a string, while a bare 5 is an int.
bool ParseArgument(Engine& engine, const ScriptWord& word, EventArgument& out, std::string& error) {
    if (word.quoted) {
        out = word.text;
        return true;
    }
    if (word.text == "true" || word.text == "false") {
        out = word.text == "true";
        return true;
    }
    char* end = nullptr;
    const double number = std::strtod(word.text.c_str(), &end);
    // The number must use up the whole word, so 12abc goes on to be read as a REF. The test for an
    // empty word is needed because strtod stops at the terminator there too.
    if (!word.text.empty() && *end == '\0') {
        // The spelling decides the type, and with it which operation is found: 3 becomes an int,
        // 3.0 and 1e3 become floats.
        if (word.text.find_first_of(".eE") == std::string::npos) {
            // Checked before the cast, since converting a double outside int's range is undefined.
            // 3000000000 is refused because the largest int is 2147483647; the negated form also
            // refuses NaN.
            if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
                error = word.text + " is out of range for a whole-number argument";
                return false;
            }
            // The range test above makes this cast well defined.
            out = static_cast<int>(number);
        } else if (!(std::fabs(number) <= std::numeric_limits<float>::max())) { // NaN too
            error = word.text + " is out of range for a number argument";
            return false;
        } else {
            // Narrowing is reached only for values that fit: 1e39 is refused above, as the largest
            // float is about 3.4e38.
            out = static_cast<float>(number);
        }
        return true;
    }
    PathTarget target;
    if (!ObjectPath::Resolve(engine, word.text, target, error)) {
        return false;
    }
    // A path can end at a member that holds a reference or at an object. When there is a value,
    // the object it refers to is passed, not the object owning the member.
    Object* object = target.value ? ObjectPath::FromReferenceValue(*target.value) : target.object;
    if (object == nullptr) {
        error = word.text + " names no object";
        return false;
    }
    out = Ref<Object>(object);
    return true;
}

// `call Type.Operation [ARG]` on a function of the class itself, when the type has one of that name.
std::optional<Outcome> CallStatic(Engine& engine, const ScriptLine& line, const std::string& typeName,
                                  const std::string& operation) {
    // An empty result means that this is no static call and the caller should go on with a REF.
    // Once the type has an operation of that name, each later problem is a final outcome.
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || !type->HasStaticOperation(operation)) {
        return std::nullopt;
    }
    EventArgument argument;
    std::string error;
    if (line.words.size() == 3 && !ParseArgument(engine, line.words[2], argument, error)) {
        return Outcome::Wrong(error);
    }
    // The argument's kind selects among operations of the same name; without a third word the
    // default EventArgument gives the kind.
    const StaticOperationInfo* found = type->FindStaticOperation(operation, TypeRegistry::KindOf(argument));
    if (found == nullptr) {
        return Outcome::Wrong("no operation " + operation + " taking that argument on " + typeName);
    }
    found->call(argument);
    return Outcome::Pass();
}

Outcome Call(Engine& engine, const ScriptLine& line) {
    if (line.words.size() < 2 || line.words.size() > 3) {
        return Outcome::Wrong("usage: call REF.Operation [ARG]");
    }
    const std::string& text = line.words[1].text;
    // Splits at the last dot, so Panel.Button.Press calls Press on Panel.Button. A dot at the very
    // end leaves no operation name and is refused.
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot + 1 == text.size()) {
        return Outcome::Wrong("usage: call REF.Operation [ARG]");
    }
    const std::string operation = text.substr(dot + 1);
    // Static operations are tried first, so a type name wins over an object that could be reached
    // by the same text.
    if (std::optional<Outcome> outcome = CallStatic(engine, line, text.substr(0, dot), operation)) {
        return *outcome;
    }
    PathTarget target;
    std::string error;
    // A REF that cannot be resolved fails the line, while a badly written command or argument is
    // reported as wrong.
    if (!ObjectPath::Resolve(engine, text.substr(0, dot), target, error)) {
        return Outcome::Fail(error);
    }
    Object* object = target.value ? ObjectPath::FromReferenceValue(*target.value) : target.object;
    if (object == nullptr) {
        return Outcome::Fail(text.substr(0, dot) + " names no object");
    }
    EventArgument argument;
    if (line.words.size() == 3 && !ParseArgument(engine, line.words[2], argument, error)) {
        return Outcome::Wrong(error);
    }
    const ArgKind kind = TypeRegistry::KindOf(argument);
    // The operation is the object's own, or that of its first component offering it.
    std::vector<Object*> candidates{object};
    // Without an owning game object only the object itself is tried.
    GameObject* owner = target.gameObject();
    if (owner != nullptr) {
        candidates.push_back(owner);
        for (const auto& component : owner->components()) {
            candidates.push_back(component.get());
        }
    }
    // The order decides who answers: the named object, then its game object, then the components
    // in their own order. The named object may be listed twice, but the first match ends the
    // search.
    for (Object* candidate : candidates) {
        const TypeInfo* type = TypeRegistry::Global().FindFor(*candidate);
        if (const OperationInfo* found = type ? type->FindOperation(operation, kind) : nullptr) {
            // Returns straight after the call, so the candidate pointers are not used once the
            // operation has had a chance to change the object's components.
            found->call(*candidate, argument);
            return Outcome::Pass();
        }
    }
    return Outcome::Wrong("no operation " + operation + " taking that argument on " +
                          (owner ? owner->Path() : text.substr(0, dot)));
}

Outcome Set(Engine& engine, const ScriptLine& line) {
    if (line.words.size() != 3) {
        return Outcome::Wrong("usage: set REF.member VALUE");
    }
    PathTarget target;
    std::string error;
    if (!ObjectPath::Resolve(engine, line.words[1].text, target, error)) {
        return Outcome::Fail(error);
    }
    // A path that ends at an object has no field and cannot be assigned.
    if (target.field == nullptr || !target.value) {
        return Outcome::Wrong(line.words[1].text + " is not a field that can be set");
    }
    // A field without a setter is one that can only be read.
    if (!target.field->set) {
        return Outcome::Wrong(line.words[1].text + " is read-only");
    }
    Value value;
    if (!ValueMatcher::Parse(engine, line.words[2], value, error)) {
        return Outcome::Wrong(error);
    }
    ScriptRefs refs;
    // A static field belongs to no instance, so its setter gets null. The setter can still refuse
    // the value, and its message is prefixed with the path as written.
    if (!target.field->set(target.staticField ? nullptr : target.object, value, refs, error)) {
        return Outcome::Wrong(line.words[1].text + ": " + error);
    }
    return Outcome::Pass();
}

// Destroys the object the REF ends at as the game would: it reads as destroyed at once and goes
// at the end of the next frame.
Outcome DestroyObject(Engine& engine, const ScriptLine& line) {
    if (line.words.size() != 2) {
        return Outcome::Wrong("usage: destroy REF");
    }
    GameObject* object = nullptr;
    std::string error;
    if (!ObjectPath::ResolveGameObject(engine, line.words[1].text, object, error)) {
        return Outcome::Fail(error);
    }
    engine.Destroy(*object);
    return Outcome::Pass();
}

} // namespace

// The commands keep no state of their own. Each asks the runner for its engine when it runs,
// because a restart replaces the engine and a pointer kept from here would dangle.
void AddInputCommands(ScenarioRunner& runner) {
    runner.AddCommand("call",
                      [](ScenarioRunner& r, const ScriptLine& line) { return Call(r.engine(), line); });
    runner.AddCommand("set", [](ScenarioRunner& r, const ScriptLine& line) { return Set(r.engine(), line); });
    runner.AddCommand(
        "destroy", [](ScenarioRunner& r, const ScriptLine& line) { return DestroyObject(r.engine(), line); });
    runner.AddCommand("key", [](ScenarioRunner& r, const ScriptLine& line) {
        if (line.words.size() != 2) {
            return Outcome::Wrong("usage: key NAME (e.g. escape, space, return, a)");
        }
        // The name goes to the device as written, without a check here.
        r.engine().GetService<PlatformService>().device().SetKeyDown(line.words[1].text);
        return Outcome::Pass();
    });
    runner.AddCommand("pointer", [](ScenarioRunner& r, const ScriptLine& line) {
        char* endX = nullptr;
        char* endY = nullptr;
        if (line.words.size() != 3) {
            return Outcome::Wrong("usage: pointer X Y (screen pixels)");
        }
        const float x = std::strtof(line.words[1].text.c_str(), &endX);
        const float y = std::strtof(line.words[2].text.c_str(), &endY);
        // Both words must be numbers to their last character and finite: 12px stops at the p, and
        // inf or 1e39 parses but is infinite as a float.
        if (*endX != '\0' || *endY != '\0' || !std::isfinite(x) || !std::isfinite(y)) {
            return Outcome::Wrong("usage: pointer X Y (screen pixels)");
        }
        r.engine().GetService<PlatformService>().device().SetPointerPosition({x, y});
        return Outcome::Pass();
    });
}
