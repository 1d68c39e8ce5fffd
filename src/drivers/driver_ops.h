// The operations the program calls in each of its four drivers. A loaded
// driver file selects a built-in backend, which fills one of these tables;
// the program calls only through the td_/kb_/pr_/gd_ functions of drivers.h.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace clc {

// What the loader hands a driver's initialisation entry: the loaded image,
// indexed by driver offset (the 64 header bytes are not kept and read as 0),
// which the driver may complete (a text display whose size words are 0 writes
// the terminal's size there), and the directory the program was started in.
struct DriverSetup {
    std::span<uint8_t> image;
    std::string_view start_dir;
};

// Screen positions are cell numbers: row * columns + column.
struct TextDisplayOps {
    bool (*init_driver)(const DriverSetup& setup);   // the header's initialisation entry
    void (*init)();
    void (*put_char)(uint8_t ch, uint8_t attr, int cell);
    void (*put_text)(const char* text, int count, uint8_t attr, int cell);
    void (*update)();
    void (*fill)(uint8_t ch, uint8_t attr, int count, int cell);
    void (*set_cursor)(int col, int row);
    void (*emphasis_on)(int kind, int count, int cell);
    void (*highlight_on)(int kind, int count, int cell);
    void (*highlight_off)(int kind, int count, int cell);
    void (*scroll_down)(int first_row, int rows, int first_col, int cols);
    void (*scroll_up)(int first_row, int rows, int first_col, int cols);
    void (*beep)();
    void (*close)();
};

inline constexpr uint16_t kNoKeyWaiting = 0xFFFF;

struct KeyboardOps {
    bool (*init_driver)(const DriverSetup& setup);
    uint16_t (*read_key)(int mode);
    uint16_t (*peek_key)(int mode);
    bool (*caps_lock)();
    bool (*scroll_lock)();
    bool (*num_lock)();
    void (*close)();
};

struct PrinterOps {
    bool (*init_driver)(const DriverSetup& setup);
    void (*open)(int interface, int baud_code);
    bool (*put_raw)(uint8_t byte);
    bool (*put_char)(uint8_t ch);
    void (*close)();
    // The program has closed the printer as a destination (the end of a
    // print job); null when the device needs no word of it.
    void (*end_job)();
};

struct GraphicsOps {
    bool (*init_driver)(const DriverSetup& setup);
    void (*clear)(bool colour);
    void (*set_colour)(int pen);
    void (*move_to)(int x, int y);
    void (*line_to)(int x, int y);
    void (*text)(int x, int y, int align, int direction, const char* text, int length);
    void (*fill_box)(int x1, int y1, int x2, int y2);
    void (*close)();
    // Built-in backends only: a separate display that needs telling when a
    // graph is complete (null when it does not). Returns a note for the user,
    // or null.
    const char* (*show)() = nullptr;
};

}  // namespace clc
