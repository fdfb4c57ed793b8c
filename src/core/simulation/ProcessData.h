#pragma once
// The controller data a simulated picture shows: data blocks 1..255 of
// 16-bit data words 0..MAX DW Number, all zero until set.
#include <cstdint>
#include <map>
#include <utility>

namespace simulation {

constexpr int kMinDb = 1;
constexpr int kMaxDb = 255;
constexpr int kBitsPerWord = 16;

// A data word's address.
struct WordAddress {
    int db = 0;
    int dw = 0;
    auto operator<=>(const WordAddress&) const = default;
};

class CProcessData {
public:
    explicit CProcessData(int maxDw = 255) : m_maxDw(maxDw < 0 ? 0 : maxDw) {}

    int MaxDw() const { return m_maxDw; }
    bool Contains(int db, int dw) const { return db >= kMinDb && db <= kMaxDb && dw >= 0 && dw <= m_maxDw; }
    // 0 for a word outside the blocks: the module reads nothing there.
    uint16_t Word(int db, int dw) const;
    // False (nothing changes) outside the blocks.
    bool SetWord(int db, int dw, uint16_t value);
    bool Bit(int db, int dw, int bit) const;
    bool SetBit(int db, int dw, int bit, bool on);
    // The words that are not zero, by address.
    const std::map<WordAddress, uint16_t>& NonZero() const { return m_words; }
    void Clear() { m_words.clear(); }
    bool operator==(const CProcessData&) const = default;

private:
    int m_maxDw;
    // Sparse: a zero word is never stored, so 255 blocks of up to 65536
    // words cost nothing until they are set.
    std::map<WordAddress, uint16_t> m_words;
};

}  // namespace simulation
