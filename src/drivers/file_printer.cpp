// The printer that writes to PRINTER.OUT in the start directory. Output is
// appended, so nothing printed in an earlier run is lost; the interface and
// baud rate have no meaning for a file.
#include <cstdio>
#include <filesystem>

#include "drivers/backends.h"

namespace clc {
namespace {

constexpr const char* kPrinterFile = "PRINTER.OUT";

struct FilePrinter {
    std::filesystem::path path;
    std::FILE* out = nullptr;
};

FilePrinter g_printer;

bool init_driver(const DriverSetup& setup) {
    g_printer.path = std::filesystem::path(setup.start_dir) / kPrinterFile;
    return true;
}

void open(int, int) {
    if (g_printer.out == nullptr) g_printer.out = std::fopen(g_printer.path.c_str(), "ab");
}

// A line reaches the file when it ends, so a failing disk shows at once.
bool put(uint8_t byte) {
    if (g_printer.out == nullptr || std::fputc(byte, g_printer.out) == EOF) return false;
    if (byte == '\n' || byte == '\f') return std::fflush(g_printer.out) == 0;
    return true;
}

void close() {
    if (g_printer.out != nullptr) std::fclose(g_printer.out);
    g_printer.out = nullptr;
}

}  // namespace

const PrinterOps kFilePrinter = {
    .init_driver = init_driver,
    .open = open,
    .put_raw = put,
    .put_char = put,
    .close = close,
    .end_job = nullptr,
};

}  // namespace clc
