/*
 * Packs help screens into one binary file with a Huffman code shared by all of them. Since that
 * code depends on the symbol counts of the whole text, encode_help_file first turns each screen
 * into symbols and counts them, and only then builds the tree and writes anything. The file holds
 * a header, the tree, an index of offsets and the screens; the index is reserved as zeros and
 * filled in last, when the offsets are known.
 */
#include "help_encoder.h"

#include <algorithm>
#include <memory>
#include <queue>

#include "help/help_format.h"

namespace clc::help_compiler {
namespace {

namespace hf = help_format;

constexpr int kShortestRun = 4;        // shorter repeats cost more as a run
constexpr size_t kMaxNodes = 256;      // the reader holds 1024 bytes of tree

using Symbols = std::vector<uint16_t>;

// A screen's text as symbols: characters, line feeds and runs.
Symbols screen_symbols(const SourceScreen& screen) {
    Symbols out;
    for (size_t l = 0; l < screen.lines.size(); ++l) {
        // Line feeds go between lines only, so the last line has none after it.
        if (l > 0) out.push_back(hf::kLineFeedSymbol);
        const std::string& line = screen.lines[l];
        for (size_t i = 0; i < line.size();) {
            size_t n = 1;
            while (i + n < line.size() && line[i + n] == line[i]) ++n;
            if (n >= kShortestRun) {
                // A run takes three symbols, so four equal characters are the first case that
                // saves one. Ten dashes become the run symbol, 10 and 45. The length is an
                // ordinary symbol, counted and coded together with the characters.
                out.insert(out.end(), {hf::kRunSymbol, static_cast<uint16_t>(n), static_cast<uint8_t>(line[i])});
            } else {
                // The cast to an unsigned byte keeps characters above 0x7F from being
                // sign-extended into other 16-bit symbols.
                out.insert(out.end(), n, static_cast<uint8_t>(line[i]));
            }
            i += n;
        }
    }
    return out;
}

// The decoding tree as node words, and each symbol's code (bits, first bit
// first).
struct Code {
    // Node k owns words 2k and 2k + 1, for bit 1 and bit 0. A negative word -n leads to node n,
    // any other is a symbol. The root is node 0 and nobody's child, so zero is free to be a
    // symbol.
    std::vector<int16_t> words;
    std::map<uint16_t, std::vector<bool>> codes;
};

struct Building {
    uint64_t weight;
    int order;   // ties are broken by creation order, so the output is stable
    int16_t symbol;                       // a leaf when left is null
    std::shared_ptr<Building> one, zero;
};
using Piece = std::shared_ptr<Building>;

Code build_code(const std::map<uint16_t, uint64_t>& frequencies) {
    // priority_queue keeps its greatest element on top, so ordering by the heavier piece brings
    // out the lightest, and among equals the earliest made.
    auto heavier = [](const Piece& a, const Piece& b) {
        return a->weight != b->weight ? a->weight > b->weight : a->order > b->order;
    };
    std::priority_queue<Piece, std::vector<Piece>, decltype(heavier)> queue(heavier);
    int order = 0;
    for (auto [symbol, weight] : frequencies)
        queue.push(std::make_shared<Building>(Building{weight, order++, static_cast<int16_t>(symbol), nullptr, nullptr}));
    // The leaf is doubled so that the root gets two children. Both stand for the same symbol, and
    // the code kept for it is the single bit 0.
    if (queue.size() == 1) {   // one symbol still takes one bit
        Piece only = queue.top();
        queue.push(std::make_shared<Building>(*only));
    }
    while (queue.size() > 1) {
        Piece a = queue.top();
        queue.pop();
        Piece b = queue.top();
        queue.pop();
        // The lighter piece takes bit 1. With a, b and c counted 5, 2 and 1, c and b join first as
        // 3, which then joins a: a gets 0, b 10 and c 11.
        queue.push(std::make_shared<Building>(Building{a->weight + b->weight, order++, 0, a, b}));
    }

    Code code;
    std::vector<std::pair<Piece, std::vector<bool>>> nodes{{queue.top(), {}}};
    for (size_t k = 0; k < nodes.size(); ++k) {
        // Copied rather than referenced, because push_back below can move the vector's contents.
        auto [node, path] = nodes[k];
        code.words.resize(2 * (k + 1));
        int index = 0;
        for (const Piece& child : {node->one, node->zero}) {
            std::vector<bool> bits = path;
            bits.push_back(index == 0);
            if (!child->one) {
                code.words[2 * k + index] = child->symbol;
                code.codes[static_cast<uint16_t>(child->symbol)] = bits;
            } else {
                // The child's number is the present size, the place push_back gives it next. Nodes
                // are therefore numbered in the order this loop reaches them, and the words stay
                // in step.
                code.words[2 * k + index] = static_cast<int16_t>(-static_cast<int>(nodes.size()));
                nodes.push_back({child, bits});
            }
            ++index;
        }
    }
    return code;
}

void put_word(std::vector<uint8_t>& out, uint16_t w) {
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(w >> 8));
}

void put_screen(std::vector<uint8_t>& out, const SourceScreen& screen, const Symbols& symbols, const Code& code,
                const std::map<std::string, uint16_t>& numbers) {
    out.push_back(static_cast<uint8_t>(screen.topics.size()));
    for (const SourceTopic& t : screen.topics) {
        put_word(out, numbers.at(t.target));
        out.insert(out.end(), {static_cast<uint8_t>(t.column), static_cast<uint8_t>(t.line), static_cast<uint8_t>(t.width)});
    }
    // The symbol count marks where the text ends, as the padding bits of the last byte could
    // otherwise pass for codes.
    put_word(out, static_cast<uint16_t>(symbols.size()));
    uint8_t byte = 0;
    int used = 0;
    for (uint16_t s : symbols) {
        for (bool bit : code.codes.at(s)) {
            byte = static_cast<uint8_t>(byte << 1 | bit);
            if (++used == 8) {
                out.push_back(byte);
                byte = 0;
                used = 0;
            }
        }
    }
    // The leftover bits move to the top of the byte, the order in which the full bytes are filled:
    // 101 becomes 0xA0.
    if (used > 0) out.push_back(static_cast<uint8_t>(byte << (8 - used)));
}

}  // namespace

// `numbers` must hold every screen's name, every topic's target and "index", since at() throws for
// a missing one. The size checks come before `file` is cleared, so when this returns false it is
// unchanged.
bool encode_help_file(const std::vector<SourceScreen>& screens, const std::map<std::string, uint16_t>& numbers,
                      std::vector<uint8_t>& file, std::string& message) {
    std::vector<Symbols> texts;
    std::map<uint16_t, uint64_t> frequencies;
    for (const SourceScreen& s : screens) {
        if (s.topics.size() > hf::kMaxTopics) {
            message = s.where + ": more than 255 topics";
            return false;
        }
        texts.push_back(screen_symbols(s));
        // The count is stored as a 16-bit word, so a longer text could not be described.
        if (texts.back().size() > 0xFFFF) {
            message = s.where + ": too much text";
            return false;
        }
        for (uint16_t sym : texts.back()) ++frequencies[sym];
    }
    // build_code needs at least one symbol, so a text without any gets a blank to make a tree
    // from.
    if (frequencies.empty()) frequencies[' '] = 1;
    const Code code = build_code(frequencies);
    // A tree for n symbols has n - 1 nodes, so 257 distinct symbols just fit. At two words of two
    // bytes each, 256 nodes fill the 1024 bytes.
    if (code.words.size() / 2 > kMaxNodes) {
        message = "help: more distinct symbols than a decoding tree of 256 nodes holds";
        return false;
    }

    uint32_t count = 0;
    for (auto& [name, number] : numbers) count = std::max<uint32_t>(count, number + 1u);
    const uint16_t index_screen = numbers.at("index");
    const uint32_t tree_bytes = static_cast<uint32_t>(code.words.size() * 2);

    file.clear();
    put_word(file, hf::kMagic);
    put_word(file, static_cast<uint16_t>(count));
    put_word(file, static_cast<uint16_t>(tree_bytes));
    for (int16_t w : code.words) put_word(file, static_cast<uint16_t>(w));
    const size_t index_at = file.size();
    file.resize(index_at + hf::kIndexEntryBytes * count);

    std::vector<uint32_t> offsets(count, 0);
    for (size_t i = 0; i < screens.size(); ++i) {
        offsets[numbers.at(screens[i].name)] = static_cast<uint32_t>(file.size());
        put_screen(file, screens[i], texts[i], code, numbers);
    }
    for (uint32_t s = 0; s < count; ++s) {
        // Zero can mark a number without a screen because the header occupies the start of the
        // file. Such numbers lead to the index screen.
        uint32_t offset = offsets[s] != 0 ? offsets[s] : offsets[index_screen];
        for (int b = 0; b < 4; ++b) file[index_at + 4 * s + b] = static_cast<uint8_t>(offset >> (8 * b));
    }
    return true;
}

}  // namespace clc::help_compiler
