#pragma once
// ConsentStatus: where the player's privacy consent stands, as the consent service reports it.

#include <optional>
#include <string_view>

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

/// "unknown", "required", "not-required", "obtained".
std::string_view ConsentStatusName(ConsentStatus status);
/// The status a name stands for; nullopt for an unknown name.
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name);
