// print REF[.member] · dump [REF]

#include "app/runner/ObjectPath.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ValueMatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

#include <ostream>

namespace {

// Builds the tree by recursion, leaving out destroyed objects and components. Inactive objects are
// included, and the two active flags tell an object switched off itself from one switched off by a
// parent.
Value DumpObject(const GameObject& object) {
    Value components = Value::array();
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Global().FindFor(*component);
        Value fields = Value::object();
        // A component without a registered type is still listed, under the name "Component" and
        // with no fields, so the count of components stays true.
        if (type != nullptr) {
            std::vector<const FieldInfo*> all;
            // The collected fields are read from the live component, so the dump shows the values
            // of this moment.
            type->CollectFields(all);
            for (const FieldInfo* field : all) {
                fields[field->name] = field->get(component.get());
            }
        }
        components.push_back(Value{{"type", type ? type->name : "Component"}, {"fields", std::move(fields)}});
    }
    Value children = Value::array();
    for (const auto& child : object.children()) {
        if (!child->IsDestroyed()) {
            children.push_back(DumpObject(*child));
        }
    }
    return Value{{"name", object.Name()},
                 {"active", object.activeSelf()},
                 {"activeInHierarchy", object.activeInHierarchy()},
                 {"tag", object.tag()},
                 {"components", std::move(components)},
                 {"children", std::move(children)}};
}

} // namespace

void AddOutputCommands(ScenarioRunner& runner) {
    runner.AddCommand("print", [](ScenarioRunner& r, const ScriptLine& line) {
        if (line.words.size() != 2) {
            return Outcome::Wrong("usage: print REF[.member]");
        }
        PathTarget target;
        std::string error;
        if (!ObjectPath::Resolve(r.engine(), line.words[1].text, target, error)) {
            return Outcome::Fail(error);
        }
        // This Resolve reads a final reference as its Value, so a missing value means that the
        // path ended at an object. That object is printed as a reference, not as its contents.
        const Value value = target.value ? *target.value : reflect_detail::EncodeReference(target.object);
        r.out() << ValueMatcher::Dump(value) << "\n";
        return Outcome::Pass();
    });
    runner.AddCommand("dump", [](ScenarioRunner& r, const ScriptLine& line) {
        if (line.words.size() > 2) {
            return Outcome::Wrong("usage: dump [REF]");
        }
        if (line.words.size() == 2) {
            PathTarget target;
            std::string error;
            if (!ObjectPath::Resolve(r.engine(), line.words[1].text, target, error)) {
                return Outcome::Fail(error);
            }
            // A path to a plain member dumps the object that owns the member. A null reference, or
            // a static field with a plain value, has no object and fails with "none".
            GameObject* object = target.gameObject();
            if (object == nullptr) {
                return Outcome::Fail("none");
            }
            r.out() << ValueMatcher::Dump(DumpObject(*object)) << "\n";
            return Outcome::Pass();
        }
        // Without an argument the output is an array with one entry per loaded scene, and a scene
        // without live roots gets an empty "objects" list.
        Value scenes = Value::array();
        r.engine().scenes().ForEachLoadedScene([&](const Scene& scene) {
            Value roots = Value::array();
            for (const auto& root : scene.RootObjects()) {
                if (!root->IsDestroyed()) {
                    roots.push_back(DumpObject(*root));
                }
            }
            scenes.push_back(Value{{"scene", scene.name()}, {"objects", std::move(roots)}});
        });
        r.out() << ValueMatcher::Dump(scenes) << "\n";
        return Outcome::Pass();
    });
}
