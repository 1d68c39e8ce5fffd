/*
 * Runs the help viewer on a file of compressed screens. The decoding tree is loaded once per
 * visit; after that each screen is found through the index, its topics are read and its text is
 * decoded bit by bit straight onto the display. All reads share the help file's single position,
 * so they must happen in file order after each seek. A key loop then moves a highlight among the
 * topics, follows them or goes back, until ESC ends it.
 */
#include "help/help_screens.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "drivers/drivers.h"
#include "files/help_file.h"
#include "frame/error.h"
#include "frame/help_contexts.h"
#include "frame/program_state.h"
#include "help/help_format.h"
#include "ui/keyboard.h"
#include "ui/screen_output.h"

namespace clc {
namespace {

namespace hf = help_format;

constexpr uint32_t kMaxTreeBytes = 1024;   // 256 nodes
constexpr size_t kHistorySize = 15;

// A link on a help screen: the screen it leads to and the cells it covers. The row counts from the
// first text row, not from the top of the display.
struct Topic {
    uint16_t target;
    uint8_t column;
    uint8_t row;
    uint8_t width;
};

// Node words in file order: node k is words 2k (bit 1) and 2k + 1 (bit 0).
using DecodingTree = std::vector<int16_t>;

uint16_t read_word() {
    // The low byte gets its own statement so that it is surely read before the high one.
    uint8_t low = help_read_byte();
    return static_cast<uint16_t>(low | help_read_byte() << 8);
}

// The tree, or nothing when the file is not a help file this program reads.
std::optional<DecodingTree> read_header() {
    help_seek(0);
    if (read_word() != hf::kMagic) return std::nullopt;
    read_word();
    uint16_t size = read_word();
    // An empty tree is refused because decoding starts by reading the root, and a size that is not
    // a multiple of 4 would leave half a node.
    if (size == 0 || size % hf::kNodeBytes != 0 || size > kMaxTreeBytes) return std::nullopt;
    // Two bytes a word: 1024 bytes give 512 words, or 256 nodes.
    DecodingTree tree(size / 2);
    for (int16_t& word : tree) word = static_cast<int16_t>(read_word());
    return tree;
}

// Bits of the screen text, most significant first.
class BitReader {
public:
    // A byte is fetched only when a bit of it is needed, so making a reader does not move the file
    // position.
    bool next() {
        if (left_ == 0) {
            byte_ = help_read_byte();
            left_ = 8;
        }
        --left_;
        return (byte_ >> left_) & 1;
    }

private:
    uint8_t byte_ = 0;
    int left_ = 0;
};

uint16_t decode_symbol(const DecodingTree& tree, BitReader& bits) {
    size_t node = 0;
    for (;;) {
        int16_t word = tree[2 * node + (bits.next() ? 0 : 1)];
        if (word >= 0) return static_cast<uint16_t>(word);
        // A word of -3 leads to node 3, whose words are 6 for a 1 bit and 7 for a 0 bit. Widening
        // before the negation keeps -32768 from overflowing 16 bits.
        node = static_cast<size_t>(-static_cast<int32_t>(word));
        // The next pass would index beyond the tree: with 4 nodes, or 8 words, -4 gives 8 and is
        // refused.
        if (2 * node >= tree.size()) report_error(Err::CannotReadHelp);
    }
}

// Copies past the right edge only move the output position.
void write_character(uint16_t symbol, int copies = 1) {
    if (symbol > 0xFF) report_error(Err::CannotReadHelp);
    const OutputPosition at = output_position();
    // With 80 columns, 5 copies at column 78 show 2 and leave the position at column 83; a
    // character written there shows nothing, as the negative room is clamped to 0.
    const int shown = std::clamp(g_drivers.columns - at.column, 0, copies);
    for (int i = 0; i < shown; ++i) put_char(static_cast<char>(symbol));
    set_output_position(at.column + copies, at.row);
}

// Reads screen `screen` and writes its text from row 3; returns its topics.
std::vector<Topic> draw_screen(const DecodingTree& tree, uint16_t screen) {
    clear_lines(hf::kFirstTextRow, g_drivers.rows - hf::kFirstTextRow);
    // The index lies behind the tree, whose size in bytes is twice its word count.
    help_seek(hf::index_entry(static_cast<uint32_t>(tree.size() * 2), screen));
    uint32_t offset = read_word();
    offset |= static_cast<uint32_t>(read_word()) << 16;
    help_seek(offset);

    std::vector<Topic> topics(help_read_byte());
    for (Topic& t : topics) {
        t.target = read_word();
        t.column = help_read_byte();
        t.row = help_read_byte();
        t.width = help_read_byte();
    }

    set_attribute(Attr::Normal);
    set_output_position(0, hf::kFirstTextRow);
    BitReader bits;
    // The count is read before the first bit, which the reader fetches only inside the loop.
    for (uint32_t count = read_word(); count > 0; --count) {
        uint16_t symbol = decode_symbol(tree, bits);
        if (symbol == hf::kRunSymbol) {
            // The run symbol and the two after it must all be within the count; otherwise the
            // subtraction below would wrap the unsigned count round.
            if (count < 3) report_error(Err::CannotReadHelp);
            uint16_t copies = decode_symbol(tree, bits);
            write_character(decode_symbol(tree, bits), copies);
            // Together with the loop's own step this makes three: a count of 10 at the run symbol
            // is 7 for the next symbol.
            count -= 2;
        } else if (symbol == hf::kLineFeedSymbol) {
            set_output_position(0, output_position().row + 1);
        } else {
            write_character(symbol);
        }
    }
    return topics;
}

// Marks a topic's cells, cut at the screen's edges.
void mark_topic(const Topic& t, void (*mark)(int count, int cell)) {
    const int row = t.row + hf::kFirstTextRow;
    const int count = std::min<int>(t.width, g_drivers.columns - t.column);
    if (row < g_drivers.rows && count > 0) mark(count, row * g_drivers.columns + t.column);
}

// Orders by column and then by row: with 25 rows, column 10 row 4 gives 254 and column 11 row 0
// gives 275.
int position_key(const Topic& t) { return t.column * g_drivers.rows + t.row; }

// DOWN: the next topic in column-then-row order, round to the first. UP the
// same backwards.
size_t topic_below(const std::vector<Topic>& topics, size_t current, bool down) {
    // One pass finds both answers: near is the closest topic at or beyond this one in the wanted
    // direction, wrap the outermost topic at the far end. With keys 10, 30 and 50, DOWN from 50
    // finds no near and goes to 10. There must be at least two topics, or wrap stays empty.
    const int here = position_key(topics[current]);
    std::optional<size_t> near, wrap;
    for (size_t i = 0; i < topics.size(); ++i) {
        if (i == current) continue;
        const int key = position_key(topics[i]);
        auto better = [&](std::optional<size_t> best) {
            if (!best) return true;
            int other = position_key(topics[*best]);
            return down ? key < other : key > other;
        };
        if ((down ? key >= here : key <= here) && better(near)) near = i;
        if (better(wrap)) wrap = i;
    }
    return near ? *near : *wrap;
}

// The previous screens, the oldest forgotten when more than 15 are kept.
class History {
public:
    void push(uint16_t screen) {
        if (screens_.size() == kHistorySize) screens_.erase(screens_.begin());
        screens_.push_back(screen);
    }
    bool empty() const { return screens_.empty(); }
    // The caller checks empty first; back and pop_back need an element.
    uint16_t pop() {
        uint16_t s = screens_.back();
        screens_.pop_back();
        return s;
    }

private:
    std::vector<uint16_t> screens_;
};

// The help file is closed however help is left.
struct OpenHelpFile {
    bool opened = help_open();
    // Runs even when opening failed, and also when an exception leaves show_help.
    ~OpenHelpFile() { help_close(); }
};

bool is_topic_key(KeyCode key) {
    return key == Key::Right || key == Key::Left || key == Key::Home || key == Key::End || key == Key::Down ||
           key == Key::Up;
}

// The topic a pointer key moves to; nothing when it stays.
std::optional<size_t> topic_moved_to(KeyCode key, const std::vector<Topic>& topics, size_t current) {
    const size_t n = topics.size();
    // Keeps the remainders below from dividing by zero.
    if (n == 0) return std::nullopt;
    switch (key) {
    case Key::Right: return (current + 1) % n;
    // Adding n first keeps the unsigned index from going below zero: with 5 topics, LEFT from 0
    // gives 4.
    case Key::Left: return (current + n - 1) % n;
    case Key::Home: return 0;
    case Key::End: return n - 1;
    // Only UP and DOWN arrive here, since the caller has filtered the keys with is_topic_key.
    default: return n >= 2 ? std::optional(topic_below(topics, current, key == Key::Down)) : std::nullopt;
    }
}

void run_help_screens(const DecodingTree& tree, uint16_t help_context) {
    uint16_t screen = help_context;
    History history;
    for (;;) {
        std::vector<Topic> topics = draw_screen(tree, screen);
        for (const Topic& t : topics) mark_topic(t, td_emphasis_on);
        size_t current = 0;
        if (!topics.empty()) mark_topic(topics[current], td_highlight_on);

        std::optional<uint16_t> next;   // the screen to show instead
        while (!next) {
            const KeyCode key = read_key();
            if (key == Key::Esc) return;
            if (key == Key::Help) {
                // Back to the screen help began with; the history is neither added to nor emptied.
                next = help_context;
            } else if (key == Key::Enter && !topics.empty()) {
                history.push(screen);
                next = topics[current].target;
            } else if (key == Key::Backspace && !history.empty()) {
                // The screen being left is not pushed, so there is no way forward again except
                // through its topic.
                next = history.pop();
            } else if (is_topic_key(key)) {
                if (std::optional<size_t> moved = topic_moved_to(key, topics, current)) {
                    mark_topic(topics[current], td_highlight_off);
                    current = *moved;
                    mark_topic(topics[current], td_highlight_on);
                }
            } else {
                td_beep();   // ENTER without topics, BACKSPACE without history, any other key
            }
        }
        screen = *next;
    }
}

}  // namespace

void show_help(uint16_t help_context) {
    if (help_context == Help::None) {
        td_beep();
        return;
    }
    // Declared before the viewer runs because every screen is read from the file on demand; it is
    // closed when this function ends.
    OpenHelpFile file;
    std::optional<DecodingTree> tree;
    if (file.opened) tree = read_header();
    if (!tree) {
        td_beep();
        return;
    }
    // The mode changes only once a tree is loaded, so the early returns above have nothing to
    // restore.
    const Mode mode = g_program.mode;
    g_program.mode = Mode::Help;
    run_help_screens(*tree, help_context);
    g_program.mode = mode;
    clear_lines(hf::kFirstTextRow, g_drivers.rows - hf::kFirstTextRow);
}

}  // namespace clc
