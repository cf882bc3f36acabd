/*
 * Formats a metadata pair as call text, both parts in quotes, for AdNetwork to record.
 */
#include "sdk/adnet/MirageExchangeAdapter.h"

#include "sdk/adnet/AdNetwork.h"

#include <fmt/format.h>

void MirageExchangeAdapter::SetMetaData(const std::string& key, const std::string& value) {
    AdNetwork::Get().RecordMediationCall(
        fmt::format("MirageExchange.SetMetaData(\"{}\", \"{}\")", key, value));
}
