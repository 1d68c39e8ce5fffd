#include "data/justify.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formula/recalculation.h"
#include "frame/error.h"
#include "sheet/cell_store.h"
#include "sheet/structural_edits.h"

namespace clc {
namespace {

inline constexpr size_t kMaxLine = 240;
inline constexpr int kLastRow = kRows - 1;

// How a run ended: every word placed; the range full with the rest added to
// the last label written, whole or (past what a label holds) cut; or a line
// grown past what a label holds, the range being wider than that.
enum class Ending { Done, Full, TextCut, LineTooLong };

// The column justified: the worksheet's cells.
class SheetColumn {
public:
    explicit SheetColumn(uint16_t col) : col_(col) {}
    bool is_label(int row) const { return get_cell(at(row)).type == CellType::Label; }
    std::string text(int row) const { return std::string(label_text(get_cell(at(row)).block)); }
    void erase(int row) { erase_cell(at(row)); }
    // Rows first .. last of the column to start at row `to`; references follow.
    void move(int first, int last, int to) {
        move_block({col_, static_cast<uint16_t>(first), col_, static_cast<uint16_t>(last)}, at(to), true);
    }
    void store(int row, const std::string& text) { store_label(at(row), text); }

private:
    CellRef at(int row) const { return {col_, static_cast<uint16_t>(row)}; }
    uint16_t col_;
};

// A copy of the column that a trial run rewrites, to learn beforehand
// whether the real run could stop half-way: the cells' labels (none: a cell
// of another kind) and format bytes, so that it meets the protected cells
// the real run would meet, and the memory the real run takes.
class TrialColumn {
public:
    TrialColumn(uint16_t col, int first) : col_(col), cells_(kRows) {
        for (int row = first; row < table_rows(); ++row) {
            const Cell c = get_cell(at(row));
            if (c.type == CellType::Label) cells_[index(row)].label = std::string(label_text(c.block));
            cells_[index(row)].format = c.format;
        }
    }
    bool is_label(int row) const { return cells_[index(row)].label.has_value(); }
    std::string text(int row) const { return *cells_[index(row)].label; }
    void erase(int row) {
        check_protection(cells_[index(row)].format);
        cells_[index(row)].label.reset();
    }
    // As the block move does: the cells moved onto that are not moved
    // themselves are erased first, and the cells left behind are default blanks.
    void move(int first, int last, int to) {
        const int end = to + last - first;
        for (int row = to; row <= end; ++row)
            if (row < first || row > last) check_protection(cells_[index(row)].format);
        const std::vector<TrialCell> block(cells_.begin() + first, cells_.begin() + last + 1);
        std::fill(cells_.begin() + first, cells_.begin() + last + 1, TrialCell{});
        std::copy(block.begin(), block.end(), cells_.begin() + to);
        lowest_row_ = std::max(lowest_row_, end);
    }
    void store(int row, const std::string& text) {
        check_protection(cells_[index(row)].format);
        cells_[index(row)].label = text;
        lowest_row_ = std::max(lowest_row_, row);
        label_bytes_ += std::max<size_t>(text.size() + 1, kMinBlockSize);
    }

    // The rows the run reaches are added to the table now; the blocks of its
    // labels must fit in the free gap alone, which erasing never shrinks, so
    // that no label fails to be stored once its text has left the sheet.
    void make_room() const {
        if (lowest_row_ >= 0) ensure_cell(at(lowest_row_));
        if (label_bytes_ >= free_gap_size()) report_error(Err::MemoryFull);
    }

private:
    struct TrialCell {
        std::optional<std::string> label;
        uint8_t format = kDefaultFormat;
    };
    static size_t index(int row) { return static_cast<size_t>(row); }
    CellRef at(int row) const { return {col_, static_cast<uint16_t>(row)}; }

    uint16_t col_;
    std::vector<TrialCell> cells_;
    int lowest_row_ = -1;   // none reached
    size_t label_bytes_ = 0;
};

// The rows a range lets the paragraph use: the last row of text to read,
// and the row the written lines may not pass.
struct Rows {
    int first;
    int last;
    int limit;
};

Rows paragraph_rows(const CellRange& range) {
    const bool one_row = range.first_row == range.last_row;
    Rows rows{range.first_row, one_row ? table_rows() - 1 : range.last_row, one_row ? kLastRow : range.last_row};
    while (rows.last > rows.first && get_cell({range.first_col, static_cast<uint16_t>(rows.last)}).type == CellType::Blank)
        --rows.last;
    return rows;
}

template <class Column>
class Justifier {
public:
    Justifier(Column& column, const Rows& rows, int width)
        : column_(column),
          first_row_(rows.first),
          write_(rows.first),
          last_(rows.last),
          limit_(rows.limit),
          width_(static_cast<size_t>(std::max(width, 1))) {}

    Ending run() {
        while (read_word()) {
            if (!line_.empty() && line_.size() + word_.size() > width_ && !write_line()) return add_to_last_written();
            if (line_.size() + word_.size() > kMaxLine) return Ending::LineTooLong;
            line_ += word_;
            word_.clear();
        }
        return write_line() ? Ending::Done : add_to_last_written();
    }

private:
    bool next_is_label() const { return write_ <= last_ && column_.is_label(write_); }

    // The label at the write row, taken out: the column below it moves up.
    void consume_label() {
        buffer_ = column_.text(write_).substr(1);
        position_ = 0;
        separated_ = false;
        if (write_ == last_)
            column_.erase(write_);
        else
            column_.move(write_ + 1, last_, write_);
        --last_;
    }

    // The paragraph's characters, one blank between two labels' texts.
    std::optional<char> next_char() {
        if (pending_) return std::exchange(pending_, std::nullopt);
        if (position_ < buffer_.size()) return buffer_[position_++];
        if (!next_is_label()) return std::nullopt;
        if (started_ && !separated_) {
            separated_ = true;
            return ' ';
        }
        started_ = true;
        consume_label();
        return next_char();
    }

    // A run of non-blanks with the blanks after it, or the blanks that
    // begin the text.
    bool read_word() {
        bool blanks = false;
        while (std::optional<char> c = next_char()) {
            if (*c == ' ') {
                blanks = true;
            } else if (blanks) {
                pending_ = c;
                break;
            }
            word_ += *c;
        }
        return !word_.empty();
    }

    // False when the range has no row left for the line.
    bool write_line() {
        if (line_.empty()) return true;
        if (line_.back() == ' ') line_.pop_back();
        if (last_ >= limit_) return false;
        if (write_ <= last_) column_.move(write_, last_, write_ + 1);
        ++last_;
        column_.store(write_, "'" + line_.substr(0, kMaxLine));
        ++write_;
        line_.clear();
        return true;
    }

    // What is left of the text in hand, after the last label written.
    Ending add_to_last_written() {
        if (write_ == first_row_) return Ending::Full;
        std::string text = column_.text(write_ - 1);
        text += ' ' + line_;
        if (!word_.empty()) text += ' ' + word_;
        if (pending_) text += *pending_;
        text += buffer_.substr(position_);
        while (text.back() == ' ') text.pop_back();
        column_.store(write_ - 1, text.substr(0, kMaxLine + 1));
        return text.size() > kMaxLine + 1 ? Ending::TextCut : Ending::Full;
    }

    Column& column_;
    int first_row_;
    int write_;
    int last_;
    int limit_;
    size_t width_;
    std::string line_;
    std::string word_;   // read, not yet placed
    std::string buffer_;
    size_t position_ = 0;
    bool started_ = false;
    bool separated_ = false;
    std::optional<char> pending_;
};

}  // namespace

void justify_range(const CellRange& range, int width) {
    const Rows rows = paragraph_rows(range);
    // Text is read, and taken out of the sheet, before it is written again,
    // so a run that stopped half-way would lose what it holds. A trial finds
    // every such stop first (a line or a last label too long for a label, a
    // protected cell, too little memory), and then nothing changes; only a
    // range too short stops the real run, the rest kept in the last label.
    TrialColumn trial(range.first_col, rows.first);
    const Ending trial_end = Justifier(trial, rows, width).run();
    if (trial_end == Ending::TextCut || trial_end == Ending::LineTooLong) report_error(Err::JustifyFull);
    trial.make_room();
    SheetColumn sheet(range.first_col);
    if (Justifier(sheet, rows, width).run() != Ending::Done) report_error(Err::JustifyFull);
    // Only labels are written; the moves that carry formulas ask for their sort.
    request_recalculation(false);
}

}  // namespace clc
