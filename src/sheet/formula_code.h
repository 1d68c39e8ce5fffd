// The one checked walk over formula code (layout in opcodes.h). Every reader
// of code that may be damaged (from a file, or edited in memory) takes its
// items from here, and no item it is given runs past the code.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "sheet/opcodes.h"

namespace clc {

struct CodeItem {
    Op op;
    const OpcodeInfo* info;
    uint32_t at;     // offset of the opcode byte
    uint32_t size;   // opcode and operand bytes
    int args;        // values an operator item takes; for var-args functions its count byte

    uint32_t end() const { return at + size; }
};

// Bytes of the item each byte starts, opcode included; 0 for bytes that are
// no opcode. One look-up checks and sizes an item on the hot paths.
inline constexpr std::array<uint8_t, 256> kItemBytes = [] {
    std::array<uint8_t, 256> bytes{};
    for (int op = 0; op < kOpcodeCount; ++op) bytes[op] = uint8_t(1 + kOpcodeTable[op].operand_bytes);
    return bytes;
}();

// The item at offset at, or nothing when at is past the code, the byte is no
// opcode, or the item's operands run past the code.
inline std::optional<CodeItem> code_item_at(std::span<const uint8_t> code, size_t at) {
    if (at >= code.size()) return std::nullopt;
    const uint8_t byte = code[at];
    const size_t size = kItemBytes[byte];
    if (size == 0 || at + size > code.size()) return std::nullopt;
    const OpcodeInfo& info = kOpcodeTable[byte];
    const int args = info.args == kVarArgs ? code[at + 1] : info.args;
    return CodeItem{Op(byte), &info, uint32_t(at), uint32_t(size), args};
}

// The items from offset from on, in order: END is the last one given, and the
// walk stops before an item code_item_at refuses.
class CodeItems {
public:
    explicit CodeItems(std::span<const uint8_t> code, size_t from = 0) : code_(code), from_(from) {}

    class iterator {
    public:
        using value_type = CodeItem;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(std::span<const uint8_t> code, size_t at) : code_(code), item_(code_item_at(code, at)) {}

        const CodeItem& operator*() const { return *item_; }
        const CodeItem* operator->() const { return &*item_; }
        iterator& operator++() {
            item_ = item_->op == Op::END ? std::nullopt : code_item_at(code_, item_->end());
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !item_; }

    private:
        std::span<const uint8_t> code_;
        std::optional<CodeItem> item_;
    };

    iterator begin() const { return {code_, from_}; }
    std::default_sentinel_t end() const { return {}; }

private:
    std::span<const uint8_t> code_;
    size_t from_;
};

}  // namespace clc
