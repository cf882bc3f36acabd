#pragma once
// IndexSet: a set of small indices as a bit per index, visited in increasing order. The sequence
// scheduler marks with it the entries a pass has to look at, so a pass skips the others a word
// at a time and still meets the rest in start order.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class IndexSet {
public:
    /// Makes room for indices below `size`; growing keeps the members, shrinking drops the rest.
    void Resize(std::size_t size) {
        words_.resize((size + 63) / 64, 0);
        if (size % 64 != 0) {
            words_.back() &= Bit(size) - 1;
        }
    }
    void Insert(std::size_t index) { words_[index / 64] |= Bit(index); }
    void Erase(std::size_t index) { words_[index / 64] &= ~Bit(index); }
    bool Contains(std::size_t index) const { return (words_[index / 64] & Bit(index)) != 0; }
    void Clear() { std::fill(words_.begin(), words_.end(), 0); }

    /// Calls `visit(index)` for each member below `end`, in increasing order. The set may change
    /// during a call: what is read next is always the set as it is then.
    template <class Fn>
    void ForEachBelow(std::size_t end, Fn&& visit) const;

private:
    static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % 64); }
    std::vector<std::uint64_t> words_;
};

template <class Fn>
void IndexSet::ForEachBelow(std::size_t end, Fn&& visit) const {
    const std::size_t words = (end + 63) / 64;
    for (std::size_t w = 0; w < words; ++w) {
        const std::size_t base = w * 64;
        const std::uint64_t inRange = end - base >= 64 ? ~std::uint64_t{0} : Bit(end - base) - 1;
        for (std::uint64_t bits = words_[w] & inRange; bits != 0;) {
            const int at = std::countr_zero(bits);
            visit(base + static_cast<std::size_t>(at));
            // read the word again above `at`: the visit may have changed the set
            bits = words_[w] & inRange & (~std::uint64_t{1} << at);
        }
    }
}
