/*
 * Reads and writes the sparse word map, with bit access built on word access so a changed bit
 * passes the same range check and zero-erasing as a whole word.
 */
#include "simulation/ProcessData.h"

namespace simulation {

uint16_t CProcessData::Word(int db, int dw) const
{
    auto it = m_words.find({db, dw});
    return it == m_words.end() ? 0 : it->second;
}

bool CProcessData::SetWord(int db, int dw, uint16_t value)
{
    if (!Contains(db, dw)) return false;
    // Storing zero erases the entry, so NonZero and operator== treat a word set back to 0 the same
    // as one never set.
    if (value == 0)
        m_words.erase({db, dw});
    else
        m_words[{db, dw}] = value;
    return true;
}

bool CProcessData::Bit(int db, int dw, int bit) const
{
    return bit >= 0 && bit < kBitsPerWord && (Word(db, dw) >> bit) & 1;
}

bool CProcessData::SetBit(int db, int dw, int bit, bool on)
{
    // Bits outside 0..15 change nothing and report false.
    if (bit < 0 || bit >= kBitsPerWord) return false;
    uint16_t mask = static_cast<uint16_t>(1u << bit);
    uint16_t w = Word(db, dw);
    return SetWord(db, dw, static_cast<uint16_t>(on ? (w | mask) : (w & ~mask)));
}

}  // namespace simulation
