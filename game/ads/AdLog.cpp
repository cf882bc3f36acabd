/*
 * Puts the network's name in front of each ad message and writes it to the engine log under the
 * "Ads" tag.
 */
#include "game/ads/AdLog.h"

#include "engine/core/Log.h"
#include "sdk/adnet/AdNetwork.h"

#include <string>

namespace Varek::Utils {

namespace {

void Write(LogLevel level, std::string_view text, AdLog::Indent indent) {
    std::string line;
    // The 16 spare characters are for the blank, the name and ": "; a longer name costs only a
    // reallocation.
    line.reserve(text.size() + 16);
    if (indent == AdLog::Indent::OneBlank) {
        line += ' ';
    }
    line += AdLog::Network();
    line += ": ";
    line += text;
    Log::Write(level, "Ads", line);
}

} // namespace

void AdLog::Info(std::string_view text, Indent indent) {
    Write(LogLevel::Info, text, indent);
}

void AdLog::Error(std::string_view text, Indent indent) {
    Write(LogLevel::Error, text, indent);
}

std::string_view AdLog::Network() {
    return AdNetwork::kName;
}

} // namespace Varek::Utils
