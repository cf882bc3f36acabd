/*
 * Turns JSON files into AnimatorController objects and hands the good ones to the library. Load
 * walks the folder, Parse fills a fresh controller from one document, and AddParameter adds a
 * single parameter to it. Both helpers return false with a reason in why, which Load prefixes with
 * the file path and collects, so one bad file does not keep the others from being registered.
 */
#include "engine/anim/AnimatorControllerCatalog.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/sceneio/DataFile.h"

#include <memory>

namespace {

bool AddParameter(AnimatorController& controller, const nlohmann::json& entry, const std::string& at,
                  std::string& why) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("type") || !entry["type"].is_string()) {
        why = at + ": a parameter needs a \"name\" and a \"type\"";
        return false;
    }
    const std::string name = entry["name"];
    const std::string type = entry["type"];
    // A missing default becomes a JSON null, which fails the type checks below and so yields
    // false, 0.0 or 0. A default of the wrong type ends the same way, without an error.
    const nlohmann::json fallback = entry.value("default", nlohmann::json());
    bool added = false;
    if (type == "Bool") {
        added = controller.AddBool(name, fallback.is_boolean() && fallback.get<bool>());
    } else if (type == "Float") {
        added = controller.AddFloat(name, fallback.is_number() ? fallback.get<float>() : 0.0f);
    } else if (type == "Int") {
        // Only a JSON integer counts here: 3 gives 3, while 3.0 gives 0. The Float branch takes
        // either form.
        added = controller.AddInteger(name, fallback.is_number_integer() ? fallback.get<int>() : 0);
    } else if (type == "Trigger") {
        added = controller.AddTrigger(name);
    } else {
        why = at + "/type: \"" + type + "\" is not a parameter type (Bool, Float, Int, Trigger)";
        return false;
    }
    if (!added) {
        why = at + "/name: \"" + name + "\" is empty or given twice";
    }
    return added;
}

bool Parse(AnimatorController& controller, const nlohmann::json& json, std::string& why) {
    // value() throws on anything but an object, so this check has to come before the look-ups.
    if (!json.is_object()) {
        why = "/: an object is required";
        return false;
    }
    const nlohmann::json parameters = json.value("parameters", nlohmann::json::array());
    const nlohmann::json layers = json.value("layers", nlohmann::json::array());
    if (!parameters.is_array() || !layers.is_array()) {
        why = "/parameters and /layers must be arrays";
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!AddParameter(controller, parameters[i], "/parameters/" + std::to_string(i), why)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const nlohmann::json& layer = layers[i];
        if (!layer.is_object() || !layer.contains("name") || !layer["name"].is_string()) {
            why = "/layers/" + std::to_string(i) + ": a layer needs a \"name\"";
            return false;
        }
        // An absent or non-numeric weight gives 0 here, not the 1 that AnimatorControllerLayer
        // starts with.
        const nlohmann::json weight = layer.value("weight", nlohmann::json(0.0));
        controller.AddLayer(layer["name"], weight.is_number() ? weight.get<float>() : 0.0f);
    }
    return true;
}

} // namespace

bool AnimatorControllerCatalog::Load(const std::filesystem::path& folder, AnimatorControllerLibrary& library,
                                     std::string& error) {
    std::string problems;
    for (const auto& file : DataFile::JsonFilesIn(folder)) { // a missing folder holds none
        Value json;
        std::string why;
        if (!DataFile::ReadJson(file, "the animator controller", json, why)) {
            problems += (problems.empty() ? "" : "\n") + why;
            continue;
        }
        auto controller = std::make_shared<AnimatorController>(file.stem().string());
        // A failed Parse may already have added some parameters or layers. The controller belongs
        // to this pass alone and is dropped then, so the library does not receive a half-filled
        // one.
        if (Parse(*controller, json, why)) {
            library.Register(std::move(controller));
            continue;
        }
        problems += (problems.empty() ? "" : "\n") + file.string() + ": " + why;
    }
    error = problems;
    return problems.empty();
}
