/*
 * Formats a consent flag as call text and adds it to AdNetwork's mediation record.
 */
#include "sdk/adnet/CaravanNetAdapter.h"

#include "sdk/adnet/AdNetwork.h"

#include <fmt/format.h>

void CaravanNetAdapter::SetConsentMetaData(const std::string& key, bool value) {
    AdNetwork::Get().RecordMediationCall(
        fmt::format("CaravanNet.SetConsentMetaData(\"{}\", {})", key, value));
}
