#pragma once
// Value: the dynamic value of reflected fields, as scene files, scenario scripts and dumps see
// them. It is JSON: numbers, texts, booleans, arrays ([x, y, z] vectors, [r, g, b, a] colours,
// lists), objects (value records) and references. A reference is null (none) or
// {"ref": "/Scene/Path", "type": "Button", "handle": [slot, generation]} at run time; in scene
// files it is {"ref": "objectId", "component": "Button"}.

#include <nlohmann/json.hpp>

using Value = nlohmann::json;
