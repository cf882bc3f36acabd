#pragma once
// DependencyStatus: the outcome of the app platform's check of the services it needs on the device.

#include <optional>
#include <string_view>

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// "Available", "UnavailableMissing", ... as a log line names it.
std::string_view DependencyStatusName(DependencyStatus status);
