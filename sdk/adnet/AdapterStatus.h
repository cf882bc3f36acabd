#pragma once
// AdapterStatus: how one mediation adapter came out of the network's initialisation.

#include <string>

class AdapterStatus {
public:
    enum class State { NotReady, Ready };

    AdapterStatus(State state, std::string description, double latencySeconds)
        : state_(state), description_(std::move(description)), latency_(latencySeconds) {}

    State InitializationState() const { return state_; }
    /// Why an adapter is not ready ("Timeout"), or "Ready".
    const std::string& Description() const { return description_; }
    double LatencySeconds() const { return latency_; }

private:
    State state_;
    std::string description_;
    double latency_;
};
