#pragma once
// SceneErrors: the problems found in one scene file, each a full line that names the file, where
// in it (a JSON pointer, or a line and column for malformed JSON), the object, the field and
// what was expected. Collects up to a limit so designers can fix many at once; the same mistake
// met again (a template's or prefab's error seen through each of its instances) is listed once.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class SceneErrors {
public:
    static constexpr std::size_t kDefaultLimit = 20;

    explicit SceneErrors(std::string file, std::size_t limit = kDefaultLimit);

    /// `where` is a JSON pointer or "line L, column C"; `object` and `field` may be empty.
    void Add(std::string_view where, std::string_view object, std::string_view field,
             std::string_view message);
    /// An error in another file the scene uses (a prefab): the line names `file`, and ends with
    /// `usedBy`, the instance that brought it in. A mistake met again through another instance
    /// is still listed once, with the first.
    void AddIn(std::string_view file, std::string_view usedBy, std::string_view where,
               std::string_view object, std::string_view field, std::string_view message);

    bool empty() const { return count_ == 0; }
    /// Every error found, including those beyond the limit.
    std::size_t count() const { return count_; }
    const std::vector<std::string>& lines() const { return lines_; }
    /// The listed errors one per line, with a closing line when some were left out.
    std::string Text() const;
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::size_t limit_;
    std::size_t count_ = 0;
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> seen_;
};
