/*
 * Formats an ad error's code and message as one text.
 */
#include "sdk/adnet/AdError.h"

#include <fmt/format.h>

std::string AdError::ToString() const {
    return fmt::format("Code {}: {}", code_, message_);
}
