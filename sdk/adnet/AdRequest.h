#pragma once
// AdRequest: the targeting of one load. Game code builds a fresh one for every load, as the network
// asks; the stand-in records the keywords and serves every request alike.

#include <string>
#include <vector>

class AdRequest {
public:
    AdRequest() = default;

    /// Adds a targeting keyword (kept in order, duplicates allowed).
    AdRequest& AddKeyword(std::string keyword);
    const std::vector<std::string>& Keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};
