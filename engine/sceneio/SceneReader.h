#pragma once
// SceneReader: the first half of loading a scene file. It parses the JSON, checks the shape of
// the file (known member names, value kinds of the object members, ids), and expands templates
// into a flat SceneDescription. Component types and fields are checked afterwards by
// SceneValidator, against the type registry. See docs/scene-format.md.

#include "engine/reflect/Value.h"
#include "engine/sceneio/SceneDescription.h"
#include "engine/sceneio/SceneErrors.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

class SceneReader {
public:
    explicit SceneReader(SceneErrors& errors) : errors_(errors) {}

    /// Parses `text` and expands it into `out`. False when the text is not JSON or not a scene
    /// object at all; otherwise true, with every problem found added to the errors.
    bool Read(std::string_view text, std::string_view sceneName, SceneDescription& out);

private:
    using ObjectEntry = SceneDescription::ObjectEntry;

    bool Parse(std::string_view text, Value& root);
    void ReadTop(const Value& root, std::string_view sceneName);
    /// Expands an object description or a template instance; returns its index or -1.
    /// `templateBody`: the node is a template's own description, already in its instance's scope.
    int Expand(const Value& node, const std::string& pointer, int parent, int scope,
               bool templateBody = false);
    int ExpandObject(const Value& node, const std::string& pointer, int parent, int scope);
    int ExpandInstance(const Value& node, const std::string& pointer, int parent, int scope,
                       bool templateBody);
    void ExpandChildren(const Value& children, const std::string& pointer, int parent, int scope);
    void ApplyOverrides(const Value& overrides, const std::string& pointer, int index, int scope,
                        const std::string& templateName);
    void OverrideComponents(const Value& components, const std::string& pointer, int index, int scope,
                            const std::string& templateName);
    void ReadComponents(const Value& components, const std::string& pointer, int index, int scope);
    /// name, tag, active and transform, shared by objects and overrides; false for other keys.
    bool ReadObjectMember(const std::string& key, const Value& value, const std::string& pointer, int index);
    void ReadTransform(const Value& transform, const std::string& pointer, int index);
    bool ReadId(const Value& node, const std::string& pointer, const std::string& object, std::string& id);
    void RegisterId(const std::string& scopedId, int index, const std::string& pointer);
    void ReportDuplicate(const std::string& scopedId, const std::string& pointer, const std::string& object);
    void CheckUnusedTemplates();
    void Error(const std::string& pointer, const std::string& object, std::string_view field,
               const std::string& message);
    ObjectEntry& At(int index) { return out_->objects[static_cast<std::size_t>(index)]; }
    int NewScope(std::string prefix, int parent);

    SceneErrors& errors_;
    SceneDescription* out_ = nullptr;
    const Value* templates_ = nullptr;
    std::vector<std::string> templateStack_; // the instances being expanded, outermost first
    std::set<std::string, std::less<>> usedTemplates_;
    int anonymousScopes_ = 0;
    bool checkOnly_ = false;
};
