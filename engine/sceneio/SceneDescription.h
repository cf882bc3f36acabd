#pragma once
// SceneDescription: a scene file read into a flat list of object descriptions, with every template
// and prefab instance expanded, parents before children. Each entry keeps the file and JSON pointer
// it came from, so validation can name it, and the id scope it was written in, so its references
// resolve as the file reads. Nothing here is built; SceneBuilder turns a validated description into objects.

#include "engine/reflect/Value.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TypeInfo;

struct SceneDescription {
    /// One field value; overrides bring values written elsewhere, so each keeps its own place.
    /// Its name and value stay inside the documents, shared by every instance of a prefab; its
    /// pointer is spelt out only for an error (FieldPointer).
    struct FieldEntry {
        std::string_view name;
        const Value* value = nullptr;
        int holder =
            -1;         // the override it is written in (index into fieldHolders); -1: its component's fields
        int scope = 0;  // where its references are looked up
        int origin = 0; // the file it was written in (index into origins)
    };

    struct ComponentEntry {
        std::string type;
        const TypeInfo* info = nullptr; // set by SceneValidator once the type is known
        std::string pointer;
        int origin = 0;
        std::vector<FieldEntry> fields;
    };

    struct ObjectEntry {
        int parent = -1; // index into objects; -1 for a root
        std::string name = "GameObject";
        std::string tag = "Untagged";
        bool active = true;
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f}; // Euler degrees
        glm::vec3 scale{1.0f};
        std::vector<ComponentEntry> components;
        std::string pointer;
        int origin = 0;
        std::string id; // the id it is known by (scoped), for messages; may be empty
        /// False for objects expanded only to check a template that nothing uses.
        bool build = true;

        /// How errors name the object: its name, and its id when it has one.
        std::string Label() const { return id.empty() ? name : name + " (id " + id + ")"; }
    };

    /// Ids written inside a template instance get the instance's prefix ("coin1/"); a reference
    /// is looked up in its own scope first, then outwards.
    struct Scope {
        std::string prefix;
        int parent = -1;
    };

    /// Where entries were written: origins[0] is the scene file; every prefab instance adds one,
    /// its prefab's file and the instance that brought it in, for error lines (UsedBy).
    struct Origin {
        int file = 0;         // index into files
        int outer = -1;       // the origin the instance is written in; -1 for the scene
        std::string instance; // its scoped id; empty for an unnamed one
        std::string pointer;  // of the instance, in the outer file
    };

    std::string file;
    std::string sceneName;
    /// The parsed scene file and the prefab files it uses: field values point into them.
    std::vector<std::shared_ptr<const Value>> documents;
    std::vector<Origin> origins;
    std::vector<std::string> files; // the scene file, then each prefab file it uses
    std::vector<ObjectEntry> objects;
    std::vector<Scope> scopes{Scope{}};
    std::map<std::string, int, std::less<>> ids; // scoped id -> index into objects
    /// JSON pointers of the override members that hold field values ("…/overrides/components/Type").
    std::vector<std::string> fieldHolders;

    /// The JSON pointer of a field value of `component` in its file.
    std::string FieldPointer(const ComponentEntry& component, const FieldEntry& field) const;
    const std::string& FileOf(int origin) const;
    /// The chain of instances that brought `origin` in: "instance coin3 at <file>: <pointer>,
    /// within ..."; empty for the scene.
    std::string UsedBy(int origin) const;

    /// The object a reference written in `scope` names; -1 when there is none.
    int Lookup(int scope, const std::string& id) const;
};
