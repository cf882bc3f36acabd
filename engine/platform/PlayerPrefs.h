#pragma once
// PlayerPrefs: the gameplay-facing view of the preference store. Each key holds an int or a
// text; a read with the other type, or of an absent key, returns the given default. Every Set
// is committed at once, so there is nothing to save.

#include <string>
#include <string_view>

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};
