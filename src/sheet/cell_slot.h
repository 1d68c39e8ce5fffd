// One entry of the cell table, 4 bytes:
//
//   byte 0   bits 0-3 cell type, bits 4-7 offset of the content block
//   byte 1   format byte (bit 7 protection; 0xFF = default format)
//   byte 2-3 content word, little-endian: the value of an Integer cell,
//            the paragraph of the content block of a Label, Number or
//            Formula cell, 0 for a Blank
#pragma once
#include <cstdint>

#include "sheet/worksheet_memory.h"

namespace clc {

enum class CellType : uint8_t { Blank = 0, Label = 1, Integer = 2, Number = 3, Formula = 4 };

inline constexpr uint8_t kDefaultFormat = 0xFF;  // protected, global format
inline constexpr uint8_t kProtectionBit = 0x80;
inline constexpr int16_t kMaxIntegerCell = 32767;  // Integer cells hold -32767..32767
inline constexpr uint32_t kSlotBytes = 4;
inline constexpr uint8_t kNumberBlockBytes = 8;   // a Number cell's stored real

struct CellSlot {
    uint8_t type_byte = 0;
    uint8_t format = kDefaultFormat;
    uint16_t content = 0;

    constexpr CellType type() const { return static_cast<CellType>(type_byte & 0x0F); }
    constexpr Location block() const { return {content, static_cast<uint8_t>(type_byte >> 4)}; }
    constexpr int16_t integer() const { return static_cast<int16_t>(content); }
    // Used cells are written to files and kept by trimming: content or a format.
    constexpr bool is_used() const { return type_byte != 0 || format != kDefaultFormat; }
    friend constexpr bool operator==(const CellSlot&, const CellSlot&) = default;
};

inline constexpr CellSlot kFreshSlot{};

}  // namespace clc
