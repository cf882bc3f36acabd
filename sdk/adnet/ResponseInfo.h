#pragma once
// ResponseInfo: which request and which adapter served a loaded ad, for logs.

#include <string>

class ResponseInfo {
public:
    ResponseInfo() = default;
    ResponseInfo(std::string responseId, std::string adapterName)
        : responseId_(std::move(responseId)), adapterName_(std::move(adapterName)) {}

    const std::string& GetResponseId() const { return responseId_; }
    /// The mediation adapter that filled the request ("DuneAds" when the network itself did).
    const std::string& GetMediationAdapterClassName() const { return adapterName_; }
    /// One line: {"responseId":"sl-resp-7","adapter":"DuneAds"}.
    std::string ToString() const;

private:
    std::string responseId_;
    std::string adapterName_;
};
