#pragma once
// RichText: a text's markup split into what is shown and how. Recognised tags: <b> </b>, <i> </i>,
// <color=#rrggbb> or <color=#rrggbbaa> ... </color>, and <link="id"> ... </link> (quotes
// optional). Anything else that looks like a tag, a malformed colour included, is shown as
// written. A closing tag with nothing open is dropped; tags left open run to the end. Links do
// not nest: a new <link> ends the one before. Positions count characters (code points) of the
// visible text, not bytes.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

/// A stretch of visible text with one style.
struct TextRun {
    std::string text; // UTF-8
    int firstCharacter = 0;
    int characterCount = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false; // false: the Text's own colour
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string link; // empty outside links
};

/// The characters between <link="id"> and </link>.
struct TextLink {
    std::string id;
    int firstCharacter = 0;
    int characterCount = 0;
    bool Contains(int character) const {
        return character >= firstCharacter && character < firstCharacter + characterCount;
    }
};

class RichText {
public:
    /// Parses `source`; without markup the source is shown as it is, as one run.
    void Parse(std::string_view source, bool markup);

    /// The shown text, UTF-8.
    const std::string& visibleText() const { return visible_; }
    /// The shown text, one element per character (what layout counts).
    const std::u32string& characters() const { return characters_; }
    const std::vector<TextRun>& runs() const { return runs_; }
    const std::vector<TextLink>& links() const { return links_; }

private:
    struct Style {
        int bold = 0;
        int italic = 0;
        std::vector<glm::vec4> colors;
        std::string link;
    };

    bool ApplyTag(std::string_view tag);
    void AppendText(std::string_view bytes);
    void CloseRun();
    void CloseLink();

    std::string visible_;
    std::u32string characters_;
    std::vector<TextRun> runs_;
    std::vector<TextLink> links_;
    Style style_;
    TextRun open_;
    int linkStart_ = 0;
};
