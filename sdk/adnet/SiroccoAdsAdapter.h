#pragma once
// SiroccoAdsAdapter: the regional privacy statuses of the SiroccoAds mediation adapter. Recorded as
// `SiroccoAds.SetGDPRStatus(true, "v1.0.0")` and `SiroccoAds.SetCCPAStatus(true)`.

#include <string>

class SiroccoAdsAdapter {
public:
    /// The GDPR consent and the version of the consent message the player saw.
    static void SetGDPRStatus(bool hasConsent, const std::string& consentMessageVersion);
    static void SetCCPAStatus(bool hasConsent);
};
