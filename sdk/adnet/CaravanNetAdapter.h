#pragma once
// CaravanNetAdapter: the consent metadata of the CaravanNet mediation adapter, a bool per key.
// Recorded as `CaravanNet.SetConsentMetaData("gdpr.consent", true)`.

#include <string>

class CaravanNetAdapter {
public:
    static void SetConsentMetaData(const std::string& key, bool value);
};
