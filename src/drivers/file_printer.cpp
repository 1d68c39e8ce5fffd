// The printer that writes to PRINTER.OUT in the start directory. Output is
// appended, so nothing printed in an earlier run is lost; the interface and
// baud rate have no meaning for a file. The file is opened like every file
// of a drive: a regular file inside the start directory, never blocking.
#include <cstdio>
#include <string>

#include "drivers/backends.h"
#include "platform/host_open.h"

namespace clc {
namespace {

constexpr const char* kPrinterFile = "PRINTER.OUT";

struct FilePrinter {
    std::string start_dir;
    std::FILE* out = nullptr;
};

FilePrinter g_printer;

bool init_driver(const DriverSetup& setup) {
    g_printer.start_dir = setup.start_dir;
    return true;
}

void open(int, int) {
    if (g_printer.out != nullptr) return;
    HostFile file;
    if (host_open_in_folder(g_printer.start_dir, kPrinterFile, OpenMode::Append, file) != HostStatus::Ok) return;
    g_printer.out = fdopen(file.fd(), "ab");
    if (g_printer.out != nullptr) file.release();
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
