/*
 * Turns reported problems into finished text lines, dropping repeats and limiting how many lines
 * are kept. Add hands the scene's own file name to AddIn, which checks, counts and formats the
 * problem; Text later joins the kept lines.
 */
#include "engine/sceneio/SceneErrors.h"

SceneErrors::SceneErrors(std::string file, std::size_t limit) : file_(std::move(file)), limit_(limit) {}

void SceneErrors::Add(std::string_view where, std::string_view object, std::string_view field,
                      std::string_view message) {
    AddIn(file_, "", where, object, field, message);
}

void SceneErrors::AddIn(std::string_view file, std::string_view usedBy, std::string_view where,
                        std::string_view object, std::string_view field, std::string_view message) {
    // The key leaves out object and usedBy, so a mistake met again through another instance
    // matches the first and is dropped, even under a different label.
    std::string key(file);
    key += '\n';
    key += where;
    key += '\n';
    key += field;
    key += '\n';
    key += message;
    if (!seen_.insert(std::move(key)).second) {
        return;
    }
    // Counted before the limit is checked: with a limit of 20 and 25 different errors, Text ends
    // with "5 more errors not listed".
    ++count_;
    if (lines_.size() >= limit_) {
        return;
    }
    std::string line(file);
    line += ": ";
    line += where.empty() ? std::string_view("(top level)") : where;
    line += ": ";
    if (!object.empty()) {
        line += "object ";
        line += object;
        line += field.empty() ? ": " : ", ";
    }
    if (!field.empty()) {
        line += "field ";
        line += field;
        line += ": ";
    }
    line += message;
    if (!usedBy.empty()) {
        line += " (used by ";
        line += usedBy;
        line += ')';
    }
    lines_.push_back(std::move(line));
}

std::string SceneErrors::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    if (count_ > lines_.size()) {
        text += "\n" + file_ + ": " + std::to_string(count_ - lines_.size()) + " more errors not listed";
    }
    return text;
}
