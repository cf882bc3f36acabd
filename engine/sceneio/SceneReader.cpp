/*
 * Expands scene JSON into a flat list of objects, where templates and prefabs have become ordinary
 * entries with scoped ids and overrides applied. Read parses the text and ReadTop passes the
 * objects to Expand, which chooses ExpandObject or ExpandInstance; these call Expand again for
 * children and bodies. file_ holds the file being read and instanceStack_ the bodies still open,
 * and both must be put back after an instance. Most problems are recorded through Error and
 * reading goes on, so one pass can report many.
 */
#include "engine/sceneio/SceneReader.h"

#include "engine/reflect/Codec.h"
#include "engine/sceneio/JsonPointer.h"
#include "engine/sceneio/JsonText.h"
#include "engine/sceneio/NameSuggestions.h"
#include "engine/sceneio/PrefabLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Templates multiply: a few nested levels of repeated instances could otherwise exhaust memory.
constexpr std::size_t kMaxObjects = 100000;
// Building, transforms and destruction recurse over the hierarchy: deeper nesting is a mistake.
constexpr int kMaxObjectDepth = 256;

const std::vector<std::string> kTopMembers = {"scene", "templates", "objects"};
const std::vector<std::string> kPrefabTopMembers = {"prefab", "templates", "root"};
// This list and kOverrideMembers only word the error message. What is accepted is decided in
// ExpandObject, ApplyOverrides and ReadObjectMember, so a new member has to be added there as
// well. The other lists are the check itself.
const std::vector<std::string> kObjectMembers = {"id",        "name",       "tag",     "active",
                                                 "transform", "components", "children"};
const std::vector<std::string> kTemplateInstanceMembers = {"template", "id", "overrides"};
const std::vector<std::string> kPrefabInstanceMembers = {"prefab", "id", "overrides"};
const std::vector<std::string> kOverrideMembers = {"name",       "tag",           "active",  "transform",
                                                   "components", "addComponents", "children"};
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

// The member `key` of an object node; nullptr when it has none (or is no object). One lookup,
// where contains() and operator[] would make two and a key string.
const Value* Member(const Value& node, const char* key) {
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed because std::tolower is undefined for a negative char, which a byte of a UTF-8
// name can be.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Returns false only when the text is malformed or its top value is not an object. True does not
// mean that the scene is free of errors, so the caller still has to look at errors_. The
// description should come in without objects but with scope 0 present, since top-level objects are
// expanded into that scope and nothing here creates it.
bool SceneReader::Read(std::string_view text, std::string_view sceneName, SceneDescription& out) {
    out_ = &out;
    out.file = errors_.file();
    out.sceneName = std::string(sceneName);
    // Index 0 of files, origins and documents stands for the scene file. Files and origins are
    // filled before parsing because Error looks up the file name through the current origin, even
    // for malformed JSON.
    out.files.assign(1, out.file);
    out.origins.assign(1, SceneDescription::Origin{});
    static const Value kNoTemplates = Value::object();
    file_ = FileContext{0, &kNoTemplates, ""};
    auto document = std::make_shared<Value>();
    if (!Parse(text, *document)) {
        return false;
    }
    // Field entries keep raw pointers to values inside the document, so the description shares its
    // ownership. Without that, the pointers would dangle once this function returns.
    out.documents.assign(1, document);
    const Value& root = *document;
    if (!root.is_object()) {
        Error("", "", "",
              "a scene file is an object {\"scene\": name, \"objects\": [...]}, got " +
                  reflect_detail::Describe(root));
        return false;
    }
    ReadTop(root, sceneName);
    out.objects.shrink_to_fit(); // held while the scene is built beside it
    return true;
}

bool SceneReader::Parse(std::string_view text, Value& root) {
    std::string where;
    std::string reason;
    if (JsonText::Parse(text, root, where, reason)) {
        return true;
    }
    Error(where, "", "", "malformed JSON: " + reason);
    return false;
}

// Reads the parts in a fixed order, whatever their order in the file. The templates must be known
// before the first object is expanded, and the search for unused ones must wait until the last
// object has marked what it uses. A part of the wrong kind is reported and the others are still
// read.
void SceneReader::ReadTop(const Value& root, std::string_view sceneName) {
    for (const auto& [key, value] : root.items()) {
        if (!Contains(kTopMembers, key)) {
            Error(JsonPointer::Child("", key), "", "", UnknownMember(key, "a scene file", kTopMembers));
        }
    }
    // An empty sceneName turns the comparison off. Letter case does not count, so a file that says
    // "Harbor" can be loaded as "harbor".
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
    if (root.contains("templates")) {
        if (root["templates"].is_object()) {
            file_.templates = &root["templates"];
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
    CheckUnusedTemplates(0);
}

// A template that no object of its file uses is still checked, as one anonymous instance that is
// not built, in `scope`: the scene's, or the scope of a prefab's first instance, so it reads the
// prefab's ids as its instances would. Call it once per file, after the file's objects are expanded.
void SceneReader::CheckUnusedTemplates(int scope) {
    // The old value is saved because this can run inside another check. When an unused template
    // brings in a prefab for the first time, checkOnly_ is already true and must still be true
    // afterwards, or the rest of that template would be marked for building.
    const bool wasCheckOnly = checkOnly_;
    checkOnly_ = true;
    for (const auto& [name, body] : file_.templates->items()) {
        // The file's key is part of the name, so templates of the same name in the scene and in a
        // prefab are tracked apart. Expanding one unused template also marks those it uses: if A
        // contains B and A comes first, B gets no check of its own.
        if (usedTemplates_.count(file_.key + '\n' + name) == 0) {
            // This value may end with the loop step. It holds nothing but the template's name, and
            // the field pointers that are kept lead into the template's body.
            Value instance{{"template", name}};
            Expand(instance, JsonPointer::Child("/templates", name), -1, scope);
        }
    }
    checkOnly_ = wasCheckOnly;
}

// Returns the index of the object that the node became, or -1 when it became none, in which case
// the problem has been reported. templateBody is true when the node is the root of a template or
// prefab being expanded; it matters only if that root is itself an instance.
int SceneReader::Expand(const Value& node, const std::string& pointer, int parent, int scope,
                        bool templateBody) {
    if (!node.is_object()) {
        Error(pointer, "", "", "expected an object description, got " + reflect_detail::Describe(node));
        return -1;
    }
    return node.contains("template") || node.contains("prefab")
               ? ExpandInstance(node, pointer, parent, scope, templateBody)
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
    // A top-level object has parent -1 and depth 0 here. An object with 255 ancestors is accepted
    // and one with 256 is refused, so the longest chain holds 256 objects.
    if (Depth(parent) >= kMaxObjectDepth) {
        Error(pointer, "", "",
              "objects nested more than " + std::to_string(kMaxObjectDepth) +
                  " deep (counting those of templates and prefabs)");
        return -1;
    }
    ObjectEntry entry;
    entry.parent = parent;
    entry.pointer = pointer;
    entry.origin = file_.origin;
    entry.build = !checkOnly_;
    if (const Value* name = Member(node, "name"); name != nullptr && name->is_string()) {
        entry.name = name->get_ref<const std::string&>(); // early, so every error below can use it
    }
    const int index = static_cast<int>(out_->objects.size());
    // The entry is added before its children are expanded, so a parent has a lower index than its
    // children. From here on it is reached through the index, because adding children grows the
    // list and may move the entries.
    out_->objects.push_back(std::move(entry));

    std::string id;
    // The prefix of the scope already ends in '/', so id "lid" in the scope "crate1/" becomes
    // "crate1/lid".
    if (ReadId(node, pointer, At(index).name, id)) {
        const std::string scoped = out_->scopes[static_cast<std::size_t>(scope)].prefix + id;
        At(index).id = scoped;
        RegisterId(scoped, index, pointer);
    }
    // Components and children are left for after the loop, so that the object's own members are in
    // place first, whatever order the file has them in.
    for (const auto& [key, value] : node.items()) {
        if (key == "id" || key == "components" || key == "children" ||
            ReadObjectMember(key, value, pointer, index)) {
            continue;
        }
        Error(JsonPointer::Child(pointer, key), At(index).Label(), "",
              UnknownMember(key, "an object", kObjectMembers));
    }
    if (const Value* components = Member(node, "components")) {
        ReadComponents(*components, JsonPointer::Child(pointer, "components"), index, scope);
    }
    if (const Value* children = Member(node, "children")) {
        ExpandChildren(*children, JsonPointer::Child(pointer, "children"), index, scope);
    }
    return index;
}

// Counts the object itself and its ancestors by following the parent indexes; -1 gives 0.
int SceneReader::Depth(int index) const {
    int depth = 0;
    for (; index >= 0; index = out_->objects[static_cast<std::size_t>(index)].parent) {
        ++depth;
    }
    return depth;
}

int SceneReader::ExpandInstance(const Value& node, const std::string& pointer, int parent, int scope,
                                bool templateBody) {
    // Expand guarantees one of the two members, so the lookup of kind below finds it. With both
    // present the node counts as a template instance, and "prefab" is then reported as an unknown
    // member.
    const bool isPrefab = node.contains("prefab") && !node.contains("template");
    const std::string kind = isPrefab ? "prefab" : "template";
    const Value& nameValue = node[kind];
    const bool hasId = node.contains("id") && node["id"].is_string();
    // The label stands in for an object that does not exist yet, for example "crate1 (template
    // Crate)", or "unnamed (prefab ?)" when there is no id and the prefab's name is not a text.
    const std::string label = (hasId ? node["id"].get<std::string>() : std::string("unnamed")) + " (" + kind +
                              " " +
                              (nameValue.is_string() ? nameValue.get<std::string>() : std::string("?")) + ")";
    const std::vector<std::string>& members = isPrefab ? kPrefabInstanceMembers : kTemplateInstanceMembers;
    for (const auto& [key, value] : node.items()) {
        if (!Contains(members, key)) {
            Error(JsonPointer::Child(pointer, key), label, "",
                  UnknownMember(key, "a " + kind + " instance", members));
        }
    }
    const std::string namePointer = JsonPointer::Child(pointer, kind);
    if (!nameValue.is_string()) {
        Error(namePointer, label, kind,
              "expected a " + kind + " name, got " + reflect_detail::Describe(nameValue));
        return -1;
    }
    const std::string name = nameValue.get<std::string>();
    InstanceBody body;
    if (!(isPrefab ? FindPrefab(name, namePointer, label, body)
                   : FindTemplate(name, namePointer, label, body))) {
        return -1;
    }
    // This must come before the body is expanded: a template that contains itself would otherwise
    // recurse until the object or depth limit stopped it, or without end if it is nothing but an
    // instance of itself.
    if (const std::string cycle = Cycle(body); !cycle.empty()) {
        Error(namePointer, label, kind, cycle);
        return -1;
    }

    // The instance's id names its root; the ids inside the template are scoped under it, so
    // every instance has its own. An instance without an id gets a scope nothing outside can name.
    // A template that is itself an instance of another (a variant) shares its instance's scope,
    // and an id it gives names the root within it, like the id of a template's root object.
    const std::string outerPrefix = out_->scopes[static_cast<std::size_t>(scope)].prefix;
    std::string id;
    std::string scopedId;
    if (ReadId(node, pointer, label, id)) {
        scopedId = outerPrefix + id;
        // A taken id is cleared after the report, and the instance goes on in an anonymous scope.
        // Under the taken prefix, the ids inside it would clash with those of the first holder and
        // bring a row of further errors.
        if (out_->ids.count(scopedId) != 0) {
            ReportDuplicate(scopedId, JsonPointer::Child(pointer, "id"), label);
            scopedId.clear();
        }
    }
    int innerScope = scope;
    // In the scope "yard/", the instance "crate1" gets the prefix "yard/crate1/", and one without
    // an id gets "yard//3/" when the counter stands at 3. ReadId refuses '/' in an id, so the two
    // forms cannot meet.
    if (!templateBody) {
        innerScope = NewScope(scopedId.empty() ? outerPrefix + "/" + std::to_string(anonymousScopes_++) + "/"
                                               : scopedId + "/",
                              scope);
    }

    // Entering a prefab replaces file_, with its origin and templates. The copy is put back when
    // entry fails and after the body is done, so that later errors and template names belong to
    // the file of the instance again.
    const FileContext outerFile = file_;
    bool firstUse = false;
    if (isPrefab && !EnterPrefab(body, scopedId, pointer, firstUse)) {
        file_ = outerFile;
        return -1;
    }
    // The body stays on the stack just while its content is expanded, which is what lets Cycle
    // recognize it further down.
    instanceStack_.push_back(body);
    const int index = Expand(*body.root, body.pointer, parent, innerScope, true);
    instanceStack_.pop_back();
    // Runs while file_ is still the prefab's, because the check reads the templates from there.
    // The body has already left the stack, so an unused template that places this same prefab is
    // not mistaken for a cycle.
    if (firstUse) {
        CheckUnusedTemplates(innerScope); // the prefab's own, once: every instance expands the same root
    }
    file_ = outerFile;
    if (index < 0) {
        return -1;
    }
    // A root can answer to several ids. If instance "a" uses the variant "v", which is based on a
    // root with id "b", then "a", "a/v" and "a/b" all lead to the same index. The entry's own id
    // ends as "a", since a variant registers its id without storing it there.
    if (!scopedId.empty()) {
        if (!templateBody) {
            At(index).id = scopedId;
        }
        RegisterId(scopedId, index, pointer);
    }
    // Overrides are applied once the body is complete. With nested instances the inner ones have
    // been applied by then, so the outermost instance has the last word.
    if (node.contains("overrides")) {
        // Overrides are written where the instance is, so their references read in the outer scope.
        ApplyOverrides(node["overrides"], JsonPointer::Child(pointer, "overrides"), index, scope,
                       kind + " " + name);
    }
    return index;
}

bool SceneReader::FindTemplate(const std::string& name, const std::string& pointer, const std::string& label,
                               InstanceBody& body) {
    // Names are looked up in the current file alone: inside a prefab these are the prefab's own
    // templates, not the scene's.
    const Value& templates = *file_.templates;
    if (!templates.contains(name)) {
        std::vector<std::string> known;
        for (const auto& [key, value] : templates.items()) {
            known.push_back(key);
        }
        Error(pointer, label, "template",
              "unknown template '" + name + "'" + NameSuggestions::Hint(name, known));
        return false;
    }
    // Marked as soon as it is found, so a template whose expansion then fails is not expanded a
    // second time by CheckUnusedTemplates.
    usedTemplates_.insert(file_.key + '\n' + name);
    body.root = &templates[name];
    body.pointer = JsonPointer::Child("/templates", name);
    // The key includes the file, so a template "Crate" of the scene and one of a prefab are
    // different links for Cycle. The shown name leaves the file out.
    body.key = "template " + file_.key + '\n' + name;
    body.shown = name;
    return true;
}

bool SceneReader::FindPrefab(const std::string& name, const std::string& pointer, const std::string& label,
                             InstanceBody& body) {
    if (prefabs_ == nullptr) {
        Error(pointer, label, "prefab", "prefabs cannot be used here: no prefab folder is set");
        return false;
    }
    const PrefabLibrary::Prefab& prefab = prefabs_->Get(name);
    // Reported at the instance, in the file that names the prefab, because file_ has not been
    // switched yet. Faults in the prefab's own document are left to CheckPrefabTop.
    if (!prefab.unusable.empty()) {
        Error(pointer, label, "prefab", prefab.unusable);
        return false;
    }
    static const Value kNoTemplates = Value::object();
    const Value& document = *prefab.document;
    const bool hasTemplates =
        document.is_object() && document.contains("templates") && document["templates"].is_object();
    // The root may be null here. CheckPrefabTop then reports the document and EnterPrefab returns
    // false, so ExpandInstance leaves before it would dereference the pointer. A "templates"
    // member of the wrong kind is likewise replaced by an empty object until it is reported.
    body.root = document.is_object() && document.contains("root") ? &document["root"] : nullptr;
    body.pointer = "/root";
    body.key = "prefab " + name;
    body.shown = name;
    body.templates = hasTemplates ? &document["templates"] : &kNoTemplates;
    return true;
}

// Returns an empty text when the body is not open yet. Otherwise the text starts at the first open
// use of it, leaving out what merely led there: with X, A and B open, A gives "A -> B -> A"
// without X.
std::string SceneReader::Cycle(const InstanceBody& body) const {
    const auto same = [&](const InstanceBody& open) { return open.key == body.key; };
    const auto first = std::find_if(instanceStack_.begin(), instanceStack_.end(), same);
    if (first == instanceStack_.end()) {
        return {};
    }
    bool prefabs = body.key.starts_with("prefab ");
    bool templates = !prefabs;
    for (auto it = first; it != instanceStack_.end(); ++it) {
        (it->key.starts_with("prefab ") ? prefabs : templates) = true;
    }
    // One kind reads as "template cycle: A -> B -> A"; a mix says which each link is.
    const bool mixed = prefabs && templates;
    // The kind is the part of the key up to its first space, so a mixed cycle reads "cycle: prefab
    // Dock -> template Crate -> prefab Dock".
    const auto shown = [&](const InstanceBody& link) {
        return mixed ? link.key.substr(0, link.key.find(' ') + 1) + link.shown : link.shown;
    };
    std::string cycle = mixed ? "cycle: " : prefabs ? "prefab cycle: " : "template cycle: ";
    for (auto it = first; it != instanceStack_.end(); ++it) {
        cycle += shown(*it) + " -> ";
    }
    return cycle + shown(body);
}

// Makes the prefab the current file. The file and its document are added once, at the first use,
// while each instance gets an origin of its own that leads back to the place where it was used. On
// false file_ has been changed all the same, and the caller has to put it back.
bool SceneReader::EnterPrefab(const InstanceBody& body, const std::string& instance,
                              const std::string& pointer, bool& firstUse) {
    const std::string& name = body.shown;
    auto use = prefabUses_.find(name);
    firstUse = use == prefabUses_.end();
    if (firstUse) {
        const PrefabLibrary::Prefab& prefab = prefabs_->Get(name);
        out_->files.push_back(prefab.file);
        out_->documents.push_back(prefab.document);
        use = prefabUses_.emplace(name, PrefabUse{static_cast<int>(out_->files.size()) - 1, false}).first;
    }
    // The enclosing origin is taken from file_, so this has to come before file_ is replaced on
    // the next line.
    out_->origins.push_back(SceneDescription::Origin{use->second.file, file_.origin, instance, pointer});
    file_ = FileContext{static_cast<int>(out_->origins.size()) - 1, body.templates, name};
    // Checked after the switch, so that errors name the prefab's file. The result is remembered:
    // later instances of a prefab that cannot be used fail without a further message, as the first
    // has reported it.
    if (firstUse) {
        use->second.usable = CheckPrefabTop(name);
    }
    return use->second.usable;
}

// Its own problems are the file's, reported with the first instance that met them.
bool SceneReader::CheckPrefabTop(const std::string& name) {
    const PrefabLibrary::Prefab& prefab = prefabs_->Get(name);
    if (!prefab.parseWhere.empty()) {
        Error(prefab.parseWhere, "", "", "malformed JSON: " + prefab.parseReason);
        return false;
    }
    const Value& document = *prefab.document;
    if (!document.is_object() || !document.contains("root")) {
        Error("", "", "",
              "a prefab file is an object {\"prefab\": name, \"root\": {...}}, got " +
                  reflect_detail::Describe(document));
        return false;
    }
    // From here on problems are reported but the result stays true, since the root can still be
    // expanded and its own errors found in the same pass.
    for (const auto& [key, value] : document.items()) {
        if (!Contains(kPrefabTopMembers, key)) {
            Error(JsonPointer::Child("", key), "", "",
                  UnknownMember(key, "a prefab file", kPrefabTopMembers));
        }
    }
    // Compared exactly, unlike the scene's name, where letter case is ignored.
    if (document.contains("prefab")) {
        const Value& named = document["prefab"];
        if (!named.is_string()) {
            Error("/prefab", "", "prefab", "expected a text, got " + reflect_detail::Describe(named));
        } else if (named.get<std::string>() != name) {
            Error("/prefab", "", "prefab",
                  "the file says prefab " + named.get<std::string>() + " but is used as " + name);
        }
    }
    if (document.contains("templates") && !document["templates"].is_object()) {
        Error("/templates", "", "templates",
              "expected an object of named templates, got " +
                  reflect_detail::Describe(document["templates"]));
    }
    return true;
}

// Works on the root object of the expanded instance. Name, tag, active and the given transform
// vectors replace the values from the template, component fields are merged one by one, and
// children are added after those already there.
void SceneReader::ApplyOverrides(const Value& overrides, const std::string& pointer, int index, int scope,
                                 const std::string& templateName) {
    if (!overrides.is_object()) {
        Error(pointer, At(index).Label(), "overrides",
              "expected an object, got " + reflect_detail::Describe(overrides));
        return;
    }
    for (const auto& [key, value] : overrides.items()) {
        if (key == "addComponents") {
            continue; // after the overrides of the root's own components, which it cannot reach
        }
        if (key == "components") {
            OverrideComponents(value, JsonPointer::Child(pointer, key), index, scope, templateName);
        } else if (key == "children") {
            ExpandChildren(value, JsonPointer::Child(pointer, key), index, scope);
        } else if (!ReadObjectMember(key, value, pointer, index)) {
            Error(JsonPointer::Child(pointer, key), At(index).Label(), "",
                  UnknownMember(key, "overrides", kOverrideMembers));
        }
    }
    // Passing the member's name makes an error about a wrong kind of value speak of
    // "addComponents" instead of "components".
    if (const Value* added = Member(overrides, "addComponents")) {
        ReadComponents(*added, JsonPointer::Child(pointer, "addComponents"), index, scope, "addComponents");
    }
}

// Keys are component types on the template's or prefab's root; "Type#2" is the second of that type.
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
        // "Light#2" becomes type "Light" and ordinal 2. A failed conversion leaves ordinal at 1,
        // which would pick the first component, so it is set to 0. "Light#", "Light#x",
        // "Light#2b", "Light#0" and numbers too large for an int thus end in the same error.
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
            // seen grows only when the type matches: among Light, Sound, Light the key "Light#2"
            // finds the third entry. Types are compared as written, so a base type does not select
            // a derived component.
            if (component.type == type && ++seen == ordinal) {
                target = &component;
                break;
            }
        }
        if (target == nullptr) {
            Error(member, At(index).Label(), "",
                  templateName + " has no " + (ordinal > 1 ? std::to_string(ordinal) + "th " : "") + type +
                      " component to override");
            continue;
        }
        if (!fields.is_object()) {
            Error(member, At(index).Label(), "",
                  "expected an object of field values, got " + reflect_detail::Describe(fields));
            continue;
        }
        // One holder, the pointer of this override, serves the fields below it. Fields that
        // ReadComponents takes from a component's own description have -1 instead.
        const int holder = static_cast<int>(out_->fieldHolders.size());
        out_->fieldHolders.push_back(member);
        for (const auto& [fieldName, value] : fields.items()) {
            const SceneDescription::FieldEntry entry{fieldName, &value, holder, scope, file_.origin};
            // An entry is replaced whole, with its scope and origin, so a reference in the new
            // value is read where the override stands. Fields that are not named keep their entry:
            // overriding "range" leaves "color" as the template gave it.
            auto existing = std::find_if(target->fields.begin(), target->fields.end(),
                                         [&](const auto& field) { return field.name == fieldName; });
            if (existing != target->fields.end()) {
                *existing = entry;
            } else {
                target->fields.push_back(entry);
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
    // A child that fails has been reported by Expand and is left out, while its siblings are still
    // read. The returned index is not needed, because the entry records its parent.
    for (std::size_t i = 0; i < children.size(); ++i) {
        Expand(children[i], JsonPointer::Child(pointer, i), parent, scope);
    }
}

void SceneReader::ReadComponents(const Value& components, const std::string& pointer, int index, int scope,
                                 std::string_view member) {
    if (!components.is_array()) {
        Error(pointer, At(index).Label(), member,
              "expected an array of {\"type\": name, \"fields\": {...}}, got " +
                  reflect_detail::Describe(components));
        return;
    }
    // The present size is added because "addComponents" appends to a root that may already have
    // components.
    At(index).components.reserve(At(index).components.size() + components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Value& item = components[i];
        std::string itemPointer = JsonPointer::Child(pointer, i);
        const auto type = item.find("type"); // end() for anything but an object with a type
        if (type == item.end() || !type->is_string()) {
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
        // The type is just copied as text; whether such a component type exists is not checked
        // here.
        component.type = type->get_ref<const std::string&>();
        component.origin = file_.origin;
        if (const auto found = item.find("fields"); found != item.end()) {
            const Value& fields = *found;
            if (fields.is_object()) {
                component.fields.reserve(fields.size());
                for (const auto& [name, value] : fields.items()) {
                    // The pointer leads into the parsed document, which the description keeps
                    // alive. The scope and origin are stored with the field so that its value can
                    // be decoded later, when the reader has moved on.
                    component.fields.push_back({name, &value, -1, scope, file_.origin});
                }
            } else {
                Error(JsonPointer::Child(itemPointer, "fields"), At(index).Label(), "",
                      "expected an object of field values, got " + reflect_detail::Describe(fields));
            }
        }
        // Moved last, since the errors above still need the pointer.
        component.pointer = std::move(itemPointer);
        At(index).components.push_back(std::move(component));
    }
}

// Reads the members that objects and overrides have in common. False means that the key is not one
// of them; a known key with a bad value is reported here and gives true, so the caller does not
// call it unknown as well. The entry then keeps its previous value, which under overrides is the
// template's.
bool SceneReader::ReadObjectMember(const std::string& key, const Value& value, const std::string& owner,
                                   int index) {
    ObjectEntry& entry = At(index);
    if (key == "name" || key == "tag") {
        if (!value.is_string()) {
            Error(JsonPointer::Child(owner, key), entry.Label(), key,
                  "expected a text, got " + reflect_detail::Describe(value));
        } else {
            (key == "name" ? entry.name : entry.tag) = value.get_ref<const std::string&>();
        }
    } else if (key == "active") {
        if (!value.is_boolean()) {
            Error(JsonPointer::Child(owner, key), entry.Label(), key,
                  "expected true or false, got " + reflect_detail::Describe(value));
        } else {
            entry.active = value.get<bool>();
        }
    } else if (key == "transform") {
        ReadTransform(value, owner, index);
    } else {
        return false;
    }
    return true;
}

void SceneReader::ReadTransform(const Value& transform, const std::string& owner, int index) {
    // A function, so the pointer text is built only when there is an error to report.
    const auto pointer = [&] { return JsonPointer::Child(owner, "transform"); };
    if (!transform.is_object()) {
        Error(pointer(), At(index).Label(), "transform",
              "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}, got " +
                  reflect_detail::Describe(transform));
        return;
    }
    static const NoReferences kNoReferences;
    for (const auto& [key, value] : transform.items()) {
        if (!Contains(kTransformMembers, key)) {
            Error(JsonPointer::Child(pointer(), key), At(index).Label(), "",
                  UnknownMember(key, "a transform", kTransformMembers));
            continue;
        }
        ObjectEntry& entry = At(index);
        // The check above has left three possible keys, so the last branch is the scale. A name
        // added to kTransformMembers without a branch here would overwrite the scale.
        glm::vec3& target = key == "position"   ? entry.position
                            : key == "rotation" ? entry.rotation
                                                : entry.scale;
        // Decoded into a temporary, so a value that fails halfway leaves the object's earlier
        // vector whole. Vectors that are not given are not touched, which lets an override change
        // the position alone.
        glm::vec3 decoded{0.0f};
        std::string error;
        if (Codec<glm::vec3>::Decode(value, decoded, kNoReferences, error)) {
            target = decoded;
        } else {
            Error(JsonPointer::Child(pointer(), key), entry.Label(), "transform." + key, error);
        }
    }
}

// Returns false both when there is no id, which is allowed, and when the id is invalid, which is
// reported. '/' is refused because it separates scopes: an object called "crate1/lid" could not be
// told from the "lid" inside the instance "crate1".
bool SceneReader::ReadId(const Value& node, const std::string& pointer, const std::string& object,
                         std::string& id) {
    const Value* found = Member(node, "id");
    if (found == nullptr) {
        return false;
    }
    const Value& value = *found;
    if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
        value.get_ref<const std::string&>().find('/') != std::string::npos) {
        Error(JsonPointer::Child(pointer, "id"), object, "id",
              "an id is a non-empty text without '/', got " + reflect_detail::Describe(value));
        return false;
    }
    id = value.get_ref<const std::string&>();
    return true;
}

// The first holder of an id keeps it; a later one is reported and references still lead to the
// first.
void SceneReader::RegisterId(const std::string& scopedId, int index, const std::string& pointer) {
    if (!out_->ids.emplace(scopedId, index).second) {
        ReportDuplicate(scopedId, JsonPointer::Child(pointer, "id"), At(index).Label());
    }
}

void SceneReader::ReportDuplicate(const std::string& scopedId, const std::string& pointer,
                                  const std::string& object) {
    // Requires that the id is registered, as at() throws otherwise; both callers have just found
    // it there.
    const ObjectEntry& first = At(out_->ids.at(scopedId));
    const std::string where =
        first.origin == file_.origin ? first.pointer : out_->FileOf(first.origin) + ": " + first.pointer;
    Error(pointer, object, "id",
          "duplicate id '" + scopedId + "': " + first.name + " at " + where + " has it already");
}

// Scopes are only added, so an index held by a field or an open instance stays valid. The parent
// is what lets a lookup continue outwards.
int SceneReader::NewScope(std::string prefix, int parent) {
    out_->scopes.push_back(SceneDescription::Scope{std::move(prefix), parent});
    return static_cast<int>(out_->scopes.size()) - 1;
}

// The file name and the instance that brought it in both come from the current origin, so file_
// must be the file that the pointer refers to when this is called.
void SceneReader::Error(const std::string& pointer, const std::string& object, std::string_view field,
                        const std::string& message) {
    errors_.AddIn(out_->FileOf(file_.origin), out_->UsedBy(file_.origin), pointer, object, field, message);
}
