#include "engine/sceneio/SceneReader.h"

#include "engine/reflect/Codec.h"
#include "engine/sceneio/JsonPointer.h"
#include "engine/sceneio/NameSuggestions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Templates multiply: a few nested levels of repeated instances could otherwise exhaust memory.
constexpr std::size_t kMaxObjects = 100000;

const std::vector<std::string> kTopMembers = {"scene", "templates", "objects"};
const std::vector<std::string> kObjectMembers = {"id",        "name",       "tag",     "active",
                                                 "transform", "components", "children"};
const std::vector<std::string> kInstanceMembers = {"template", "id", "overrides"};
const std::vector<std::string> kOverrideMembers = {"name",      "tag",        "active",
                                                   "transform", "components", "children"};
const std::vector<std::string> kTransformMembers = {"position", "rotation", "scale"};
const std::vector<std::string> kComponentMembers = {"type", "fields"};

// Object members hold no references; a resolver is needed only to call the codec.
class NoReferences final : public RefResolver {
public:
    RefResult Resolve(const Value&, const TypeInfo*, std::string& error) const override {
        error = "a reference is not allowed here";
        return {};
    }
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? "" : ", ";
        text += name;
    }
    return text;
}

std::string UnknownMember(const std::string& key, std::string_view what,
                          const std::vector<std::string>& known) {
    return "unknown member '" + key + "' of " + std::string(what) + NameSuggestions::Hint(key, known) +
           "; expected " + Join(known);
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// nlohmann reports a byte offset; designers read lines and columns.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string ParseErrorReason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

} // namespace

bool SceneReader::Read(std::string_view text, std::string_view sceneName, SceneDescription& out) {
    out_ = &out;
    out.file = errors_.file();
    out.sceneName = std::string(sceneName);
    Value root;
    if (!Parse(text, root)) {
        return false;
    }
    if (!root.is_object()) {
        Error("", "", "",
              "a scene file is an object {\"scene\": name, \"objects\": [...]}, got " +
                  reflect_detail::Describe(root));
        return false;
    }
    ReadTop(root, sceneName);
    return true;
}

bool SceneReader::Parse(std::string_view text, Value& root) {
    try {
        root = Value::parse(text.begin(), text.end());
        return true;
    } catch (const Value::parse_error& error) {
        Error(LineAndColumn(text, error.byte), "", "", "malformed JSON: " + ParseErrorReason(error.what()));
        return false;
    }
}

void SceneReader::ReadTop(const Value& root, std::string_view sceneName) {
    for (const auto& [key, value] : root.items()) {
        if (!Contains(kTopMembers, key)) {
            Error(JsonPointer::Child("", key), "", "", UnknownMember(key, "a scene file", kTopMembers));
        }
    }
    if (root.contains("scene")) {
        const Value& name = root["scene"];
        if (!name.is_string()) {
            Error("/scene", "", "scene", "expected a text, got " + reflect_detail::Describe(name));
        } else if (!sceneName.empty() && !SameName(name.get<std::string>(), sceneName)) {
            Error("/scene", "", "scene",
                  "the file says scene " + name.get<std::string>() + " but is loaded as " +
                      std::string(sceneName));
        }
    }
    static const Value kNoTemplates = Value::object();
    templates_ = &kNoTemplates;
    if (root.contains("templates")) {
        if (root["templates"].is_object()) {
            templates_ = &root["templates"];
        } else {
            Error("/templates", "", "templates",
                  "expected an object of named templates, got " +
                      reflect_detail::Describe(root["templates"]));
        }
    }
    if (root.contains("objects")) {
        const Value& objects = root["objects"];
        if (objects.is_array()) {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                Expand(objects[i], JsonPointer::Child("/objects", i), -1, 0);
            }
        } else {
            Error("/objects", "", "objects",
                  "expected an array of objects, got " + reflect_detail::Describe(objects));
        }
    }
    CheckUnusedTemplates();
}

// A template that no object uses is still checked, as one anonymous instance that is not built.
void SceneReader::CheckUnusedTemplates() {
    checkOnly_ = true;
    for (const auto& [name, body] : templates_->items()) {
        if (usedTemplates_.count(name) == 0) {
            Value instance{{"template", name}};
            Expand(instance, JsonPointer::Child("/templates", name), -1, 0);
        }
    }
    checkOnly_ = false;
}

int SceneReader::Expand(const Value& node, const std::string& pointer, int parent, int scope,
                        bool templateBody) {
    if (!node.is_object()) {
        Error(pointer, "", "", "expected an object description, got " + reflect_detail::Describe(node));
        return -1;
    }
    return node.contains("template") ? ExpandInstance(node, pointer, parent, scope, templateBody)
                                     : ExpandObject(node, pointer, parent, scope);
}

int SceneReader::ExpandObject(const Value& node, const std::string& pointer, int parent, int scope) {
    if (out_->objects.size() >= kMaxObjects) {
        // Reported once: the same line is dropped as a repeat.
        Error("", "", "",
              "the file expands to more than " + std::to_string(kMaxObjects) +
                  " objects; are templates nested too deeply?");
        return -1;
    }
    ObjectEntry entry;
    entry.parent = parent;
    entry.pointer = pointer;
    entry.build = !checkOnly_;
    if (node.contains("name") && node["name"].is_string()) {
        entry.name = node["name"].get<std::string>(); // early, so every error below can use it
    }
    const int index = static_cast<int>(out_->objects.size());
    out_->objects.push_back(std::move(entry));

    std::string id;
    if (ReadId(node, pointer, At(index).name, id)) {
        const std::string scoped = out_->scopes[static_cast<std::size_t>(scope)].prefix + id;
        At(index).id = scoped;
        RegisterId(scoped, index, JsonPointer::Child(pointer, "id"));
    }
    for (const auto& [key, value] : node.items()) {
        const std::string member = JsonPointer::Child(pointer, key);
        if (key == "id" || key == "components" || key == "children" ||
            ReadObjectMember(key, value, member, index)) {
            continue;
        }
        Error(member, At(index).Label(), "", UnknownMember(key, "an object", kObjectMembers));
    }
    if (node.contains("components")) {
        ReadComponents(node["components"], JsonPointer::Child(pointer, "components"), index, scope);
    }
    if (node.contains("children")) {
        ExpandChildren(node["children"], JsonPointer::Child(pointer, "children"), index, scope);
    }
    return index;
}

int SceneReader::ExpandInstance(const Value& node, const std::string& pointer, int parent, int scope,
                                bool templateBody) {
    const Value& nameValue = node["template"];
    const bool hasId = node.contains("id") && node["id"].is_string();
    const std::string label = (hasId ? node["id"].get<std::string>() : std::string("unnamed")) +
                              " (template " +
                              (nameValue.is_string() ? nameValue.get<std::string>() : std::string("?")) + ")";
    for (const auto& [key, value] : node.items()) {
        if (!Contains(kInstanceMembers, key)) {
            Error(JsonPointer::Child(pointer, key), label, "",
                  UnknownMember(key, "a template instance", kInstanceMembers));
        }
    }
    const std::string namePointer = JsonPointer::Child(pointer, "template");
    if (!nameValue.is_string()) {
        Error(namePointer, label, "template",
              "expected a template name, got " + reflect_detail::Describe(nameValue));
        return -1;
    }
    const std::string name = nameValue.get<std::string>();
    if (!templates_->contains(name)) {
        std::vector<std::string> known;
        for (const auto& [key, value] : templates_->items()) {
            known.push_back(key);
        }
        Error(namePointer, label, "template",
              "unknown template '" + name + "'" + NameSuggestions::Hint(name, known));
        return -1;
    }
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
        std::string cycle;
        for (auto it = std::find(templateStack_.begin(), templateStack_.end(), name);
             it != templateStack_.end(); ++it) {
            cycle += *it + " -> ";
        }
        Error(namePointer, label, "template", "template cycle: " + cycle + name);
        return -1;
    }
    usedTemplates_.insert(name);

    // The instance's id names its root; the ids inside the template are scoped under it, so
    // every instance has its own. An instance without an id gets a scope nothing outside can name.
    // A template that is itself an instance of another (a variant) shares its instance's scope,
    // and an id it gives names the root within it, like the id of a template's root object.
    const std::string outerPrefix = out_->scopes[static_cast<std::size_t>(scope)].prefix;
    std::string id;
    std::string scopedId;
    if (ReadId(node, pointer, label, id)) {
        scopedId = outerPrefix + id;
        if (out_->ids.count(scopedId) != 0) {
            ReportDuplicate(scopedId, JsonPointer::Child(pointer, "id"), label);
            scopedId.clear();
        }
    }
    int innerScope = scope;
    if (!templateBody) {
        innerScope = NewScope(scopedId.empty() ? outerPrefix + "/" + std::to_string(anonymousScopes_++) + "/"
                                               : scopedId + "/",
                              scope);
    }

    templateStack_.push_back(name);
    const int index =
        Expand((*templates_)[name], JsonPointer::Child("/templates", name), parent, innerScope, true);
    templateStack_.pop_back();
    if (index < 0) {
        return -1;
    }
    if (!scopedId.empty()) {
        if (!templateBody) {
            At(index).id = scopedId;
        }
        RegisterId(scopedId, index, JsonPointer::Child(pointer, "id"));
    }
    if (node.contains("overrides")) {
        // Overrides are written where the instance is, so their references read in the outer scope.
        ApplyOverrides(node["overrides"], JsonPointer::Child(pointer, "overrides"), index, scope, name);
    }
    return index;
}

void SceneReader::ApplyOverrides(const Value& overrides, const std::string& pointer, int index, int scope,
                                 const std::string& templateName) {
    if (!overrides.is_object()) {
        Error(pointer, At(index).Label(), "overrides",
              "expected an object, got " + reflect_detail::Describe(overrides));
        return;
    }
    for (const auto& [key, value] : overrides.items()) {
        const std::string member = JsonPointer::Child(pointer, key);
        if (key == "components") {
            OverrideComponents(value, member, index, scope, templateName);
        } else if (key == "children") {
            ExpandChildren(value, member, index, scope);
        } else if (!ReadObjectMember(key, value, member, index)) {
            Error(member, At(index).Label(), "", UnknownMember(key, "overrides", kOverrideMembers));
        }
    }
}

// Keys are component types on the template's root; "Type#2" is the second of that type.
void SceneReader::OverrideComponents(const Value& components, const std::string& pointer, int index,
                                     int scope, const std::string& templateName) {
    if (!components.is_object()) {
        Error(pointer, At(index).Label(), "components",
              "expected an object of fields by component type, got " + reflect_detail::Describe(components));
        return;
    }
    for (const auto& [key, fields] : components.items()) {
        const std::string member = JsonPointer::Child(pointer, key);
        std::string type = key;
        int ordinal = 1;
        if (const std::size_t hash = key.find('#'); hash != std::string::npos) {
            type = key.substr(0, hash);
            const std::string number = key.substr(hash + 1);
            const auto [end, failure] =
                std::from_chars(number.data(), number.data() + number.size(), ordinal);
            if (failure != std::errc() || end != number.data() + number.size()) {
                ordinal = 0;
            }
            if (ordinal < 1) {
                Error(member, At(index).Label(), "", "a component key is Type or Type#n with n from 1");
                continue;
            }
        }
        SceneDescription::ComponentEntry* target = nullptr;
        int seen = 0;
        for (SceneDescription::ComponentEntry& component : At(index).components) {
            if (component.type == type && ++seen == ordinal) {
                target = &component;
                break;
            }
        }
        if (target == nullptr) {
            Error(member, At(index).Label(), "",
                  "template " + templateName + " has no " +
                      (ordinal > 1 ? std::to_string(ordinal) + "th " : "") + type + " component to override");
            continue;
        }
        if (!fields.is_object()) {
            Error(member, At(index).Label(), "",
                  "expected an object of field values, got " + reflect_detail::Describe(fields));
            continue;
        }
        for (const auto& [fieldName, value] : fields.items()) {
            SceneDescription::FieldEntry entry{fieldName, value, JsonPointer::Child(member, fieldName),
                                               scope};
            auto existing = std::find_if(target->fields.begin(), target->fields.end(),
                                         [&](const auto& field) { return field.name == fieldName; });
            if (existing != target->fields.end()) {
                *existing = std::move(entry);
            } else {
                target->fields.push_back(std::move(entry));
            }
        }
    }
}

void SceneReader::ExpandChildren(const Value& children, const std::string& pointer, int parent, int scope) {
    if (!children.is_array()) {
        Error(pointer, At(parent).Label(), "children",
              "expected an array of objects, got " + reflect_detail::Describe(children));
        return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        Expand(children[i], JsonPointer::Child(pointer, i), parent, scope);
    }
}

void SceneReader::ReadComponents(const Value& components, const std::string& pointer, int index, int scope) {
    if (!components.is_array()) {
        Error(pointer, At(index).Label(), "components",
              "expected an array of {\"type\": name, \"fields\": {...}}, got " +
                  reflect_detail::Describe(components));
        return;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Value& item = components[i];
        const std::string itemPointer = JsonPointer::Child(pointer, i);
        if (!item.is_object() || !item.contains("type") || !item["type"].is_string()) {
            Error(itemPointer, At(index).Label(), "",
                  "a component is {\"type\": name, \"fields\": {...}}, got " +
                      reflect_detail::Describe(item));
            continue;
        }
        for (const auto& [key, value] : item.items()) {
            if (!Contains(kComponentMembers, key)) {
                Error(JsonPointer::Child(itemPointer, key), At(index).Label(), "",
                      UnknownMember(key, "a component", kComponentMembers));
            }
        }
        SceneDescription::ComponentEntry component;
        component.type = item["type"].get<std::string>();
        component.pointer = itemPointer;
        if (item.contains("fields")) {
            const Value& fields = item["fields"];
            const std::string fieldsPointer = JsonPointer::Child(itemPointer, "fields");
            if (fields.is_object()) {
                for (const auto& [name, value] : fields.items()) {
                    component.fields.push_back({name, value, JsonPointer::Child(fieldsPointer, name), scope});
                }
            } else {
                Error(fieldsPointer, At(index).Label(), "",
                      "expected an object of field values, got " + reflect_detail::Describe(fields));
            }
        }
        At(index).components.push_back(std::move(component));
    }
}

bool SceneReader::ReadObjectMember(const std::string& key, const Value& value, const std::string& pointer,
                                   int index) {
    ObjectEntry& entry = At(index);
    if (key == "name" || key == "tag") {
        if (!value.is_string()) {
            Error(pointer, entry.Label(), key, "expected a text, got " + reflect_detail::Describe(value));
        } else {
            (key == "name" ? entry.name : entry.tag) = value.get<std::string>();
        }
    } else if (key == "active") {
        if (!value.is_boolean()) {
            Error(pointer, entry.Label(), key,
                  "expected true or false, got " + reflect_detail::Describe(value));
        } else {
            entry.active = value.get<bool>();
        }
    } else if (key == "transform") {
        ReadTransform(value, pointer, index);
    } else {
        return false;
    }
    return true;
}

void SceneReader::ReadTransform(const Value& transform, const std::string& pointer, int index) {
    if (!transform.is_object()) {
        Error(pointer, At(index).Label(), "transform",
              "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}, got " +
                  reflect_detail::Describe(transform));
        return;
    }
    static const NoReferences kNoReferences;
    for (const auto& [key, value] : transform.items()) {
        const std::string member = JsonPointer::Child(pointer, key);
        if (!Contains(kTransformMembers, key)) {
            Error(member, At(index).Label(), "", UnknownMember(key, "a transform", kTransformMembers));
            continue;
        }
        ObjectEntry& entry = At(index);
        glm::vec3& target = key == "position"   ? entry.position
                            : key == "rotation" ? entry.rotation
                                                : entry.scale;
        glm::vec3 decoded{0.0f};
        std::string error;
        if (Codec<glm::vec3>::Decode(value, decoded, kNoReferences, error)) {
            target = decoded;
        } else {
            Error(member, entry.Label(), "transform." + key, error);
        }
    }
}

bool SceneReader::ReadId(const Value& node, const std::string& pointer, const std::string& object,
                         std::string& id) {
    if (!node.contains("id")) {
        return false;
    }
    const Value& value = node["id"];
    if (!value.is_string() || value.get<std::string>().empty() ||
        value.get<std::string>().find('/') != std::string::npos) {
        Error(JsonPointer::Child(pointer, "id"), object, "id",
              "an id is a non-empty text without '/', got " + reflect_detail::Describe(value));
        return false;
    }
    id = value.get<std::string>();
    return true;
}

void SceneReader::RegisterId(const std::string& scopedId, int index, const std::string& pointer) {
    if (!out_->ids.emplace(scopedId, index).second) {
        ReportDuplicate(scopedId, pointer, At(index).Label());
    }
}

void SceneReader::ReportDuplicate(const std::string& scopedId, const std::string& pointer,
                                  const std::string& object) {
    const ObjectEntry& first = At(out_->ids.at(scopedId));
    Error(pointer, object, "id",
          "duplicate id '" + scopedId + "': " + first.name + " at " + first.pointer + " has it already");
}

int SceneReader::NewScope(std::string prefix, int parent) {
    out_->scopes.push_back(SceneDescription::Scope{std::move(prefix), parent});
    return static_cast<int>(out_->scopes.size()) - 1;
}

void SceneReader::Error(const std::string& pointer, const std::string& object, std::string_view field,
                        const std::string& message) {
    errors_.Add(pointer, object, field, message);
}
