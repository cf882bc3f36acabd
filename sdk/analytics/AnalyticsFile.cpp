/*
 * Appends lines to a file that is opened on first use. The failed_ flag is never reset, so the
 * first open or write error ends all further attempts and is logged once.
 */
#include "sdk/analytics/AnalyticsFile.h"

#include "engine/core/Log.h"

#include <utility>

AnalyticsFile::AnalyticsFile(std::filesystem::path path) : path_(std::move(path)) {}

void AnalyticsFile::Append(std::string_view line) {
    if (path_.empty() || failed_) {
        return;
    }
    if (!out_.is_open()) {
        // Append mode keeps the lines of earlier runs; binary mode keeps the newline a single byte
        // on Windows too.
        out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
        if (!out_.is_open()) {
            failed_ = true;
            Log::Error("Analytics", "cannot open " + path_.string() + "; events are kept in memory only");
            return;
        }
    }
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.put('\n');
    out_.flush();
    // Tested after the flush, because a buffered write may only fail once it is pushed out.
    if (!out_) {
        failed_ = true;
        Log::Error("Analytics",
                   "cannot write to " + path_.string() + "; later events are kept in memory only");
    }
}
