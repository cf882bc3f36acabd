/*
 * Loads whole files into memory and reports failures as text instead of throwing on file errors.
 * ReadText checks the file's type before opening it, because opening a pipe without a writer can
 * block, and then checks the size both before and during the read. ReadJson builds on it and
 * passes its errors on unchanged.
 */
#include "engine/sceneio/DataFile.h"

#include "engine/sceneio/JsonText.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace {

std::string Kind(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a pipe";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return "a device";
    default:
        return "something else";
    }
}

} // namespace

// When this returns false, text may be untouched or hold part of the file, so callers should use
// it only on success.
bool DataFile::ReadText(const std::filesystem::path& file, std::string_view role, std::string& text,
                        std::string& error) {
    const std::string where = file.string() + ": ";
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(file, failure);
    // Tested before the error code, since a missing file may set that as well and would then get
    // the less exact message.
    if (status.type() == std::filesystem::file_type::not_found) {
        error = where + "cannot read " + std::string(role) + ": no such file";
        return false;
    }
    if (failure) {
        error = where + "cannot read " + std::string(role) + ": " + failure.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = where + std::string(role) + " must be a file, not " + Kind(status.type());
        return false;
    }
    const std::string tooLarge =
        where + std::string(role) + " is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    // A failed size query is not fatal, because the read loop enforces the limit itself.
    if (!failure && size > kMaxBytes) {
        error = tooLarge;
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (stream) {
        // In blocks rather than a character at a time; the size is only a hint (it may change).
        text.clear();
        text.reserve(failure ? 0 : static_cast<std::size_t>(size));
        char block[1 << 14];
        // The last, short read fails but still delivers bytes, so gcount decides: 20000 bytes
        // arrive as 16384 and then 3616.
        while (stream.read(block, sizeof block) || stream.gcount() > 0) {
            text.append(block, static_cast<std::size_t>(stream.gcount()));
            // Stops within one block past the limit, however much the file grows.
            if (text.size() > kMaxBytes) {
                break;
            }
        }
        // Reaching the end sets the fail bit too; clearing it leaves only real errors for the test
        // below. An empty file therefore succeeds with empty text.
        if (stream.eof() && !stream.bad()) {
            stream.clear();
        }
    }
    if (!stream || stream.bad()) {
        error = where + "cannot read " + std::string(role);
        return false;
    }
    if (text.size() > kMaxBytes) { // grew while it was read
        error = tooLarge;
        return false;
    }
    return true;
}

bool DataFile::ReadJson(const std::filesystem::path& file, std::string_view role, Value& out,
                        std::string& error) {
    std::string text;
    if (!ReadText(file, role, text, error)) {
        return false;
    }
    std::string where;
    std::string reason;
    if (!JsonText::Parse(text, out, where, reason)) {
        error = file.string() + ": malformed JSON at " + where + ": " + reason;
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> DataFile::JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    // An error ends the walk without throwing, and the files found so far are still returned.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
