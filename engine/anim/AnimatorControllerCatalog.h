#pragma once
// AnimatorControllerCatalog: loads every controller description in a folder
// (assets/animators/*.json) into the engine's controller library, each named after its file:
//
//   {"parameters": [{"name": "Open", "type": "Bool", "default": false}],
//    "layers": [{"name": "Wait", "weight": 0}]}
//
// Types are Bool, Float, Int and Trigger. A missing folder holds no controllers.

#include <filesystem>
#include <string>

class AnimatorControllerLibrary;

class AnimatorControllerCatalog {
public:
    /// False with every problem ("file: pointer: reason", one per line) when a description is bad.
    static bool Load(const std::filesystem::path& folder, AnimatorControllerLibrary& library,
                     std::string& error);
};
