#pragma once
// FormError: why a consent update or the consent form failed, a code with a message.

#include <string>

class FormError {
public:
    enum Code {
        InternalError = 1,   // the service failed (update=error)
        NetworkError = 2,    // no route to the service
        FormUnavailable = 3, // the form could not be loaded or shown (form=error)
        FormBusy = 4,        // a form is already on screen
    };

    FormError(int code, std::string message) : code_(code), message_(std::move(message)) {}

    int ErrorCode() const { return code_; }
    const std::string& Message() const { return message_; }

private:
    int code_;
    std::string message_;
};
