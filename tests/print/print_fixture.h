// Printing through the whole program: keys after start-up, then the print
// file or PRINTER.OUT compared byte for byte with the lines expected.
#pragma once
#include <string>
#include <vector>

#include "support/batch_test.h"

namespace clc::test {

class PrintTest : public BatchTest {
protected:
    std::string type(const std::string& keys) { return run(kPastStartup + keys); }
    std::string file(const std::string& name) const { return dir_.read(name); }
    std::string message(const std::string& out) const { return screen_row(out, rows_ - 1); }
};

// Keys that enter the texts down a column from the pointer.
inline std::string down_column(const std::vector<std::string>& entries) {
    std::string keys;
    for (const std::string& e : entries) keys += e + "{DOWN}";
    return keys;
}

inline std::string numbers(int first, int last) {
    std::string keys;
    for (int n = first; n <= last; ++n) keys += std::to_string(n) + "{DOWN}";
    return keys;
}

// The lines with CR LF ends.
inline std::string lines(const std::vector<std::string>& text) {
    std::string bytes;
    for (const std::string& line : text) bytes += line + "\r\n";
    return bytes;
}

inline std::vector<std::string> blank_lines(int count) { return std::vector<std::string>(count, ""); }

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A print file's bytes: the lines, Ctrl-Z and zeros to a whole 128-byte record.
inline std::string print_file(const std::vector<std::string>& text) {
    std::string bytes = lines(text) + '\x1a';
    bytes.resize((bytes.size() + 127) / 128 * 128, '\0');
    return bytes;
}

// A General number right-aligned in a 9-wide column that starts at `at`.
inline std::string number_at(int at, int n) {
    const std::string digits = std::to_string(n);
    return std::string(static_cast<size_t>(at + 8) - digits.size(), ' ') + digits;
}

// The five lines that open a Formatted page with the default margins and an
// empty header, and the five that close it.
inline std::vector<std::string> page_top() { return blank_lines(5); }
inline std::vector<std::string> page_bottom() { return blank_lines(5); }

}  // namespace clc::test
