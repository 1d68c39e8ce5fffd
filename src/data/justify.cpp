#include "data/justify.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "formula/recalculation.h"
#include "frame/error.h"
#include "sheet/cell_store.h"
#include "sheet/structural_edits.h"

namespace clc {
namespace {

inline constexpr size_t kMaxLine = 240;
inline constexpr int kLastRow = kRows - 1;

class Justifier {
public:
    Justifier(const CellRange& range, int width)
        : col_(range.first_col),
          first_row_(range.first_row),
          write_(range.first_row),
          // Lines never exceed what a label holds, so no text is cut.
          width_(std::min<size_t>(static_cast<size_t>(std::max(width, 1)), kMaxLine)) {
        const bool one_row = range.first_row == range.last_row;
        last_ = one_row ? table_rows() - 1 : range.last_row;
        limit_ = one_row ? kLastRow : range.last_row;
        while (last_ > first_row_ && get_cell(at(last_)).type == CellType::Blank) --last_;
    }

    void run() {
        while (read_word()) {
            if (!line_.empty() && line_.size() + word_.size() > width_) write_line();
            line_ += word_;
            word_.clear();
        }
        write_line();
        request_recalculation(true);
    }

private:
    CellRef at(int row) const { return {col_, static_cast<uint16_t>(row)}; }

    bool next_is_label() const { return write_ <= last_ && get_cell(at(write_)).type == CellType::Label; }

    // The label at the write row, taken out: the column below it moves up.
    void consume_label() {
        const std::string text(label_text(get_cell(at(write_)).block));
        buffer_ = text.substr(1);
        position_ = 0;
        separated_ = false;
        if (write_ == last_)
            erase_cell(at(write_));
        else
            move_block({col_, static_cast<uint16_t>(write_ + 1), col_, static_cast<uint16_t>(last_)}, at(write_), true);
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

    void write_line() {
        if (line_.empty()) return;
        if (line_.back() == ' ') line_.pop_back();
        if (last_ >= limit_) {
            if (write_ > first_row_) add_to_last_written();
            report_error(Err::JustifyFull);
        }
        if (write_ <= last_)
            move_block({col_, static_cast<uint16_t>(write_), col_, static_cast<uint16_t>(last_)}, at(write_ + 1), true);
        ++last_;
        store_label(at(write_), "'" + line_.substr(0, kMaxLine));
        ++write_;
        line_.clear();
    }

    // What is left of the text in hand, after the last label written.
    void add_to_last_written() {
        std::string text(label_text(get_cell(at(write_ - 1)).block));
        text += ' ' + line_;
        if (!word_.empty()) text += ' ' + word_;
        if (pending_) text += *pending_;
        text += buffer_.substr(position_);
        while (text.back() == ' ') text.pop_back();
        store_label(at(write_ - 1), text.substr(0, kMaxLine + 1));
    }

    uint16_t col_;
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

void justify_range(const CellRange& range, int width) { Justifier(range, width).run(); }

}  // namespace clc
