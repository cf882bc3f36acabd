#pragma once
// SceneReader: the first half of loading a scene file. It parses the JSON, checks the shape of
// the file and of the prefab files it uses (known member names, value kinds of the object members,
// ids), and expands templates and prefabs into a flat SceneDescription. Component types and fields are
// checked afterwards by SceneValidator, against the type registry. See docs/scene-format.md.

#include "engine/reflect/Value.h"
#include "engine/sceneio/SceneDescription.h"
#include "engine/sceneio/SceneErrors.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PrefabLibrary;

class SceneReader {
public:
    /// Prefab instances are read from `prefabs`; without one, each is an error.
    explicit SceneReader(SceneErrors& errors, PrefabLibrary* prefabs = nullptr)
        : errors_(errors), prefabs_(prefabs) {}

    /// Parses `text` and expands it into `out`. False when the text is not JSON or not a scene
    /// object at all; otherwise true, with every problem found added to the errors.
    bool Read(std::string_view text, std::string_view sceneName, SceneDescription& out);

private:
    using ObjectEntry = SceneDescription::ObjectEntry;

    /// The file being read: the scene or a prefab. Templates are local to their file.
    struct FileContext {
        int origin = 0;
        const Value* templates = nullptr;
        std::string key; // "" for the scene, the prefab's name otherwise
    };
    /// What an instance expands: a template's or a prefab's root description.
    struct InstanceBody {
        const Value* root = nullptr;
        std::string pointer;              // of the root, in its file
        std::string key;                  // tells instances apart in cycles, across files
        std::string shown;                // how a cycle names it
        const Value* templates = nullptr; // a prefab's own templates
    };

    bool Parse(std::string_view text, Value& root);
    void ReadTop(const Value& root, std::string_view sceneName);
    /// Expands an object description or a template instance; returns its index or -1.
    /// `templateBody`: the node is a template's own description, already in its instance's scope.
    int Expand(const Value& node, const std::string& pointer, int parent, int scope,
               bool templateBody = false);
    int ExpandObject(const Value& node, const std::string& pointer, int parent, int scope);
    int ExpandInstance(const Value& node, const std::string& pointer, int parent, int scope,
                       bool templateBody);
    bool FindTemplate(const std::string& name, const std::string& pointer, const std::string& label,
                      InstanceBody& body);
    bool FindPrefab(const std::string& name, const std::string& pointer, const std::string& label,
                    InstanceBody& body);
    /// The cycle `key` would close, "A -> B -> A"; empty when there is none.
    std::string Cycle(const InstanceBody& body) const;
    /// Enters the prefab's file for one instance (its scoped id; empty for an unnamed one); false
    /// when the file is unusable (reported at its first use, which sets `firstUse`).
    bool EnterPrefab(const InstanceBody& body, const std::string& instance, const std::string& pointer,
                     bool& firstUse);
    /// The top level of a prefab file, checked at its first use in the file_ of that use.
    bool CheckPrefabTop(const std::string& name);
    void ExpandChildren(const Value& children, const std::string& pointer, int parent, int scope);
    void ApplyOverrides(const Value& overrides, const std::string& pointer, int index, int scope,
                        const std::string& templateName);
    void OverrideComponents(const Value& components, const std::string& pointer, int index, int scope,
                            const std::string& templateName);
    void ReadComponents(const Value& components, const std::string& pointer, int index, int scope,
                        std::string_view member = "components");
    /// name, tag, active and transform, shared by objects and overrides (`owner` is the pointer of
    /// the one that holds the member); false for other keys.
    bool ReadObjectMember(const std::string& key, const Value& value, const std::string& owner, int index);
    /// `owner`: the pointer of the object or overrides whose "transform" it is.
    void ReadTransform(const Value& transform, const std::string& owner, int index);
    bool ReadId(const Value& node, const std::string& pointer, const std::string& object, std::string& id);
    /// `pointer` is of the object or instance that has the id.
    void RegisterId(const std::string& scopedId, int index, const std::string& pointer);
    void ReportDuplicate(const std::string& scopedId, const std::string& pointer, const std::string& object);
    void CheckUnusedTemplates(int scope);
    void Error(const std::string& pointer, const std::string& object, std::string_view field,
               const std::string& message);
    ObjectEntry& At(int index) { return out_->objects[static_cast<std::size_t>(index)]; }
    int NewScope(std::string prefix, int parent);
    /// How many objects `index` and its ancestors are; 0 for none (-1).
    int Depth(int index) const;

    SceneErrors& errors_;
    PrefabLibrary* prefabs_;
    SceneDescription* out_ = nullptr;
    FileContext file_;
    std::vector<InstanceBody> instanceStack_;          // the instances being expanded, outermost first
    std::set<std::string, std::less<>> usedTemplates_; // "<file key>\n<template name>"
    /// A prefab this load has met: its file (index into SceneDescription::files) and whether it is usable.
    struct PrefabUse {
        int file = 0;
        bool usable = false;
    };
    std::map<std::string, PrefabUse, std::less<>> prefabUses_; // by prefab name
    int anonymousScopes_ = 0;
    bool checkOnly_ = false;
};
