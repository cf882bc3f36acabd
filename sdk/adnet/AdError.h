#pragma once
// AdError: why a load or a show failed, as a numeric code with a message. The codes follow the
// usual mobile ad SDK set so that game code can branch on them.

#include <string>

class AdError {
public:
    enum Code {
        InternalError = 0,  // the network failed (fill=error, show=fail)
        InvalidRequest = 1, // a malformed unit ID, or one of another format
        NetworkError = 2,   // the request did not reach the network
        NoFill = 3,         // the request was fine, no ad to serve (fill=no)
        AdReused = 4,       // show on an ad that was already shown
        NotReady = 5,       // show while another full-screen ad is on screen, or after Destroy
        UnknownAdUnit = 6,  // a well-formed unit ID that the network does not know
    };

    AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}

    int GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }
    /// "Code 3: No fill." - the form log lines use.
    std::string ToString() const;

private:
    int code_;
    std::string message_;
};
