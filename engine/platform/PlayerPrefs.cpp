/*
 * Forwards each call to the preference store of the running engine's platform service, looked up
 * anew every time, so no reference outlives a closing of the store and any of these calls may be
 * the one that opens it.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/PlatformService.h"

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return PlatformService::Get().prefs().GetInt(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PlatformService::Get().prefs().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PlatformService::Get().prefs().SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PlatformService::Get().prefs().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return PlatformService::Get().prefs().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PlatformService::Get().prefs().DeleteKey(key);
}
