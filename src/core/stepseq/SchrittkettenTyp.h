#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The kind of PLC address a step-sequence list names. E, A and M lists
// address single bits (address and bit); the others whole numbers.
enum SchrittkettenTyp : uint8_t {
    SKT_F = 0,  // function (sequence step)
    SKT_E = 1,  // input
    SKT_A = 2,  // output
    SKT_M = 3,  // flag
    SKT_T = 4,  // timer
    SKT_Z = 5,  // counter
};
constexpr int kSchrittkettenTypCount = 6;

// Most lists a group may hold (the list count is one byte in the file) and
// most texts one address run may hold (its text count is one byte).
constexpr int kMaxSchrittkettenListen = 255;
constexpr int kMaxSchrittTextsPerRun = 255;
// Longest step text, in editing form.
constexpr size_t kMaxSchrittTextLength = 50;
// Address ranges: function numbers start at 1, all other addresses at 0.
constexpr int kMaxSchrittAddress = 255;
constexpr int kMaxSchrittBit = 7;

inline bool IsValidSchrittkettenTyp(int type) { return type >= 0 && type < kSchrittkettenTypCount; }
inline bool IsBitTyp(int type) { return type == SKT_E || type == SKT_A || type == SKT_M; }
inline int MinSchrittAddress(int type) { return type == SKT_F ? 1 : 0; }

// "F" .. "Z"; empty for an unknown type.
std::string SchrittkettenTypLetter(int type);
// "Ablaufkette" .. "Zähler" as the step text dialog shows it.
std::string SchrittkettenTypName(int type);
// E005.03 for bit lists, T012 for the others.
std::string SchrittAddressText(int type, unsigned address, unsigned bit);
