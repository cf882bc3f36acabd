#pragma once
// InitializationStatus: what the network's initialisation reports, one status per adapter name.

#include "sdk/adnet/AdapterStatus.h"

#include <map>
#include <string>

class InitializationStatus {
public:
    InitializationStatus() = default;
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}

    /// Adapter name to its state, in name order.
    const std::map<std::string, AdapterStatus>& GetAdapterStatusMap() const { return adapters_; }

private:
    std::map<std::string, AdapterStatus> adapters_;
};
