/*
 * Writes the regional privacy statuses as call text for AdNetwork to record, flags as true or
 * false and the consent message version in quotes.
 */
#include "sdk/adnet/SiroccoAdsAdapter.h"

#include "sdk/adnet/AdNetwork.h"

#include <fmt/format.h>

void SiroccoAdsAdapter::SetGDPRStatus(bool hasConsent, const std::string& consentMessageVersion) {
    AdNetwork::Get().RecordMediationCall(
        fmt::format("SiroccoAds.SetGDPRStatus({}, \"{}\")", hasConsent, consentMessageVersion));
}

void SiroccoAdsAdapter::SetCCPAStatus(bool hasConsent) {
    AdNetwork::Get().RecordMediationCall(fmt::format("SiroccoAds.SetCCPAStatus({})", hasConsent));
}
