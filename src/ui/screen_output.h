// The character-output routines every Part writes through. Output goes to
// the screen through the text-display driver, or into a text buffer (the two
// 242-byte line buffers, or any buffer the print engine names) where the
// output column is the buffer's fill count.
#pragma once
#include <cstdint>
#include <string_view>

namespace clc {

inline constexpr int kLineBufferSize = 242;   // 240 characters, a CR or NUL, one spare

// Display attributes passed to the text-display driver.
namespace Attr {
inline constexpr uint8_t Normal = 0;
inline constexpr uint8_t Highlighted = 1;   // indicators that are on, the column border
inline constexpr uint8_t Unprotected = 2;   // contents of unprotected cells
inline constexpr uint8_t Wait = 9;          // the WAIT indicator
}  // namespace Attr

// The control panel's second and third lines (the first is the cell line):
// entries, prompts and menu items; below them a menu item's help line or a
// list to choose from.
inline constexpr int kPromptRow = 1;
inline constexpr int kPanelThirdRow = 2;

enum class LineBuffer : uint8_t { Entry, Second };

extern char g_entry_line[kLineBufferSize];    // the line editor's text; the print line
extern char g_second_line[kLineBufferSize];   // borders, range texts, prompt values

struct OutputState {
    int column = 0;             // on a buffer target: the fill count
    int row = 0;
    uint8_t attribute = Attr::Normal;
    char* buffer = nullptr;     // null: the screen
    int capacity = 0;
};

extern OutputState g_output;

// Screen, position 0,0, attribute normal.
void reset_output();

void set_output_position(int column, int row);
struct OutputPosition { int column; int row; };
OutputPosition output_position();
void set_attribute(uint8_t attribute);
void set_cursor(int column, int row);
void hide_cursor();   // parks the cursor below the last row

void output_to_line_buffer(LineBuffer which);   // fill count 0
void output_to_buffer(char* start, int capacity);
void output_to_screen();
bool output_is_screen();

// Puts the whole output state back at the end of its lifetime, whatever
// target was chosen in between.
class OutputStateKept {
public:
    OutputStateKept(const OutputStateKept&) = delete;
    OutputStateKept& operator=(const OutputStateKept&) = delete;

protected:
    OutputStateKept() : saved_(g_output) {}
    ~OutputStateKept() { g_output = saved_; }

private:
    OutputState saved_;
};

// Sends output to the screen for its lifetime: indicators are redrawn while
// a prompt or a print line is being written elsewhere.
class ScreenOutputScope : OutputStateKept {
public:
    ScreenOutputScope() { output_to_screen(); }
};

// Sends output into a line buffer for its lifetime: the print line is built
// in the entry line buffer.
class LineBufferOutputScope : OutputStateKept {
public:
    explicit LineBufferOutputScope(LineBuffer which) { output_to_line_buffer(which); }
};

void put_char(char ch);
void put_text(std::string_view text);            // up to a NUL or the view's end
void put_text_max(std::string_view text, int n); // at most n characters
void put_blanks(int n);
void put_column_name(int column);                // A .. Z, AA .. IV
void put_decimal(uint16_t value);
void put_signed_decimal(int16_t value);
void put_decimal32(uint32_t value);

void clear_to_end_of_line();                     // position unchanged
void clear_lines(int first_row, int count);
void clear_panel();                              // rows 1 and 2, the message half of the bottom row

// A note for the user in the message half of the bottom row, shown now and
// kept by the next clear of the panel (the one that redraws the menu or
// READY after a command), so that it stays up until the next key.
void show_panel_note(std::string_view note);
void clear_screen();                             // every row, one at a time

}  // namespace clc
