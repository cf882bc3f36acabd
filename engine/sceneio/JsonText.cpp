#include "engine/sceneio/JsonText.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// nlohmann reports a count of bytes read; designers read lines and columns of the byte itself.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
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

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ...";
// "[json.exception.out_of_range.406] number overflow parsing '1e999'" -> "number overflow parsing '1e999'".
std::string Reason(const std::string& what) {
    const std::size_t column = what.find("column ");
    if (column != std::string::npos) {
        const std::size_t colon = what.find(": ", column);
        return colon == std::string::npos ? what : what.substr(colon + 2);
    }
    const std::size_t prefix = what.find("] ");
    return prefix == std::string::npos ? what : what.substr(prefix + 2);
}

// The offset of the quote that closes the string opened at `open`, or the text's end.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return text.size();
}

// The offset of the bracket that opens one level more than `limit`, or npos.
std::size_t TooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The offset of the `ordinal`-th member name (0-based) of a text that is well formed up to it: a
// member name is the one kind of string followed by a colon.
std::size_t NthKey(std::string_view text, std::size_t ordinal) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            continue;
        }
        const std::size_t start = i;
        i = StringEnd(text, i);
        const std::size_t next = text.find_first_not_of(" \t\r\n", i + 1);
        if (next != std::string_view::npos && text[next] == ':' && seen++ == ordinal) {
            return start;
        }
    }
    return 0;
}

// Builds the document as the library does, but keeps the position of every kind of failure and
// stops at the depth limit instead of throwing or recursing. A member named twice in one object
// is a failure too: the library would keep the last one and silently drop the first.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
public:
    explicit DocumentBuilder(Value& root) : json_sax_dom_parser(root, false) {}

    bool start_object(std::size_t elements) {
        if (!Deeper()) {
            return false;
        }
        if (openObjects_ == names_.size()) {
            names_.emplace_back();
        }
        names_[openObjects_++].clear();
        return json_sax_dom_parser::start_object(elements);
    }
    bool key(Value::string_t& name) {
        if (!names_[openObjects_ - 1].insert(name).second) {
            duplicate_ = name;
            return false;
        }
        ++keys_;
        return json_sax_dom_parser::key(name);
    }
    bool end_object() {
        --depth_;
        --openObjects_;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t elements) { return Deeper() && json_sax_dom_parser::start_array(elements); }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // A syntax error points past the byte that broke it; a number out of range at its first digit.
        const bool syntax = dynamic_cast<const Value::parse_error*>(&error) != nullptr;
        position_ = syntax ? position : position + 1 - std::min(position, token.size());
        reason_ = Reason(error.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    /// The member named twice, empty if none; it is member name number keysBefore() of the text.
    const std::optional<std::string>& duplicate() const { return duplicate_; }
    std::size_t keysBefore() const { return keys_; }
    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    bool Deeper() {
        tooDeep_ = ++depth_ > JsonText::kMaxDepth;
        return !tooDeep_;
    }

    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    std::vector<std::unordered_set<std::string>> names_; // of every open object, kept for reuse
    std::size_t openObjects_ = 0;
    std::size_t keys_ = 0;
    std::optional<std::string> duplicate_;
    std::size_t position_ = 0;
    std::string reason_ = "malformed JSON";
};

} // namespace

bool JsonText::Parse(std::string_view text, Value& out, std::string& where, std::string& reason) {
    Value document;
    DocumentBuilder builder(document);
    bool parsed = false;
    try {
        parsed = Value::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Value::exception& error) { // none expected: the builder reports instead of throwing
        where = LineAndColumn(text, 0);
        reason = Reason(error.what());
        return false;
    }
    if (parsed) {
        out = std::move(document);
        return true;
    }
    if (builder.tooDeep()) {
        where = LineAndColumn(text, TooDeep(text, kMaxDepth));
        reason = "arrays and objects nested more than " + std::to_string(kMaxDepth) + " deep";
        return false;
    }
    if (builder.duplicate()) {
        where = LineAndColumn(text, NthKey(text, builder.keysBefore()));
        reason = "the member \"" + *builder.duplicate() + "\" appears twice in one object";
        return false;
    }
    // The library counts the bytes read, the offending one included.
    where = LineAndColumn(text, builder.position() > 0 ? builder.position() - 1 : 0);
    reason = builder.reason();
    return false;
}
