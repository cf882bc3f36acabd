/*
 * Turns each privacy flag into call text for AdNetwork to record; fmt prints a bool as true or
 * false, not 1 or 0.
 */
#include "sdk/adnet/OasisMediaAdapter.h"

#include "sdk/adnet/AdNetwork.h"

#include <fmt/format.h>

void OasisMediaAdapter::SetHasUserConsent(bool hasConsent) {
    AdNetwork::Get().RecordMediationCall(fmt::format("OasisMedia.SetHasUserConsent({})", hasConsent));
}

void OasisMediaAdapter::SetDoNotSell(bool doNotSell) {
    AdNetwork::Get().RecordMediationCall(fmt::format("OasisMedia.SetDoNotSell({})", doNotSell));
}
