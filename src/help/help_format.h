// The help file CLC.HLP. All words are little-endian; offsets count from the
// start of the file.
//
//   offset      size        content
//   0           2           magic 0x0404
//   2           2           not read (the compiler writes the screen count)
//   4           2           N, the decoding tree's size in bytes
//   6           N           decoding tree: nodes of two 16-bit words; node k
//                           at byte 4k, node 0 the root. The first word is
//                           followed for a 1 bit, the second for a 0 bit.
//                           A word >= 0 is a leaf (the symbol), -k leads to
//                           node k.
//   6 + N       4 a screen  index: the 32-bit offset of screen s at 6 + N + 4s
//
// A screen record:
//   1           topic count T
//   5 T         topics: target screen (16-bit), column, row (0 = screen row
//               3), width
//   2           symbol count
//   ...         the coded symbols, bits taken most significant first
//
// Symbols: 0 starts a run (the next two symbols are a count and the
// character repeated), 10 is a line feed, anything else is a character.
// Every symbol decoded counts, the run's count and character included.
#pragma once
#include <cstdint>

namespace clc::help_format {

inline constexpr uint16_t kMagic = 0x0404;
inline constexpr uint32_t kTreeSizeOffset = 4;
inline constexpr uint32_t kTreeOffset = 6;
inline constexpr int kNodeBytes = 4;
inline constexpr int kTopicBytes = 5;
inline constexpr int kIndexEntryBytes = 4;
inline constexpr int kMaxTopics = 255;

inline constexpr uint16_t kRunSymbol = 0;
inline constexpr uint16_t kLineFeedSymbol = 10;

inline constexpr int kFirstTextRow = 3;   // topic row 0 is this screen row

constexpr uint32_t index_entry(uint32_t tree_size, uint32_t screen) {
    return kTreeOffset + tree_size + kIndexEntryBytes * screen;
}

}  // namespace clc::help_format
