#pragma once
// ConsentDebugSettings: how a test build may pretend to be in another region.

#include <string>
#include <vector>

struct ConsentDebugSettings {
    enum class DebugGeography { Disabled, EEA, NotEEA };

    /// Disabled: the device's own region applies (the SDK config's consent.status).
    DebugGeography debugGeography = DebugGeography::Disabled;
    /// Devices on which the debug geography applies; empty: none.
    std::vector<std::string> testDeviceHashedIds;
};
