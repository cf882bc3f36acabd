#include "engine/sceneio/JsonText.h"

#include <algorithm>

namespace {

// nlohmann reports a byte offset; designers read lines and columns.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string ParseErrorReason(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

} // namespace

bool JsonText::Parse(std::string_view text, Value& out, std::string& where, std::string& reason) {
    try {
        out = Value::parse(text.begin(), text.end());
        return true;
    } catch (const Value::parse_error& error) {
        where = LineAndColumn(text, error.byte);
        reason = ParseErrorReason(error.what());
        return false;
    }
}
