#pragma once
// ScriptLine: one line of a scenario script, split into words. A word is a bare run of
// characters, a quoted text ("..." with \" \\ \n escapes) or a bracketed JSON value ([...] or
// {...}, which may hold spaces). A '#' outside quotes starts a comment.

#include <string>
#include <vector>

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::string source;
    std::vector<ScriptWord> words;

    /// Splits `source`; false with `error` set on an unterminated quote or bracket, or bytes that
    /// are not UTF-8.
    static bool Parse(int number, std::string source, ScriptLine& out, std::string& error);
    /// The words from `first` on, joined by single spaces (quoted words re-quoted).
    std::string Rest(std::size_t first) const;
};
