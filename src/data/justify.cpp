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

// A copy of the column's labels (none: a cell of another kind) that a trial
// run rewrites, to learn beforehand whether the text would be cut.
class TrialColumn {
public:
    TrialColumn(uint16_t col, int first, int last) : rows_(kRows) {
        for (int row = first; row <= last; ++row)
            if (SheetColumn(col).is_label(row)) rows_[static_cast<size_t>(row)] = SheetColumn(col).text(row);
    }
    bool is_label(int row) const { return rows_[static_cast<size_t>(row)].has_value(); }
    std::string text(int row) const { return *rows_[static_cast<size_t>(row)]; }
    void erase(int row) { rows_[static_cast<size_t>(row)].reset(); }
    void move(int first, int last, int to) {
        const std::vector<std::optional<std::string>> block(rows_.begin() + first, rows_.begin() + last + 1);
        std::fill(rows_.begin() + first, rows_.begin() + last + 1, std::nullopt);
        std::copy(block.begin(), block.end(), rows_.begin() + to);
    }
    void store(int row, const std::string& text) { rows_[static_cast<size_t>(row)] = text; }

private:
    std::vector<std::optional<std::string>> rows_;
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
    // A range too small for the text is an error either way, but where text
    // would be lost (a line too long, or more than the last label can take)
    // nothing changes.
    TrialColumn trial(range.first_col, rows.first, rows.last);
    const Ending trial_end = Justifier(trial, rows, width).run();
    if (trial_end == Ending::TextCut || trial_end == Ending::LineTooLong) report_error(Err::JustifyFull);
    SheetColumn sheet(range.first_col);
    if (Justifier(sheet, rows, width).run() != Ending::Done) report_error(Err::JustifyFull);
    // Only labels are written; the moves that carry formulas ask for their sort.
    request_recalculation(false);
}

}  // namespace clc
