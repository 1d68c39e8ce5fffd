/*
 * Converts between worksheet and CSV files by way of the program's one global worksheet, which is
 * erased before each load. run_convert sorts the arguments into options and two paths, picks the
 * direction from the extensions and calls one of two routes. Each route reads its whole input,
 * fills the worksheet, builds the complete output and only then replaces the target. Faults from
 * the lower layers are turned into Failure on the way up, since that is the type run_convert
 * catches and prints.
 */
#include "convert/convert.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "convert/csv.h"
#include "convert/sheet_csv.h"
#include "files/configuration.h"
#include "files/directories.h"
#include "files/file_layer.h"
#include "files/record_io.h"
#include "files/worksheet_reader.h"
#include "files/worksheet_model.h"
#include "files/worksheet_writer.h"
#include "formula/recalculation.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "number/number_stack.h"
#include "platform/dos_name.h"
#include "platform/host_files.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"

namespace clc::convert {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: clc-convert [--displayed] [--formulas] IN.WKS OUT.csv\n"
    "       clc-convert IN.csv OUT.WKS\n";

// A failure already worded for the user, naming its file.
struct Failure {
    std::string message;
};

// Compares without regard to case, but only the path's letters are lowered, so `wanted` must be
// given in lower case and without its dot. The one added to its length stands for the dot that
// extension() includes: .WKS has 4 characters against 3 for wks.
bool has_extension(const fs::path& path, std::string_view wanted) {
    const std::string ext = path.extension().string();
    if (ext.size() != wanted.size() + 1) return false;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i + 1])) != wanted[i]) return false;
    return true;
}

// An erased worksheet with no screen behind it.
void erase_worksheet() { reset_headless_worksheet(kMaxWorksheetMemory); }

// Far beyond what a worksheet's memory holds, either way.
constexpr size_t kMaxInputBytes = 64u << 20;

// Through read(), which reports a failure of the host (a folder, say) in
// the stream's state rather than by throwing.
std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{path.string() + ": cannot read: " + std::strerror(errno)};
    std::string bytes;
    char chunk[1 << 16];
    // The last read is usually short and sets the fail state, yet it still delivers bytes, so
    // gcount() keeps the loop going for it. A file of 70,000 bytes arrives as 65,536 and then
    // 4,464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxInputBytes) throw Failure{path.string() + ": too long to convert (64 MB at most)"};
    }
    // The end of the file also leaves the stream in a failed state, so only bad() tells a real
    // read error from a normal end.
    if (in.bad()) throw Failure{path.string() + ": cannot read"};
    return bytes;
}

// A folder of the converter's own, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "clc-convert-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own storage, and
        // path_ can be set only afterwards. If it fails, the constructor throws and no destructor
        // runs.
        if (!mkdtemp(pattern.data())) throw Failure{pattern + ": cannot make a folder: " + std::strerror(errno)};
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error code form keeps remove_all from reporting a failure by throwing, which would
        // end the program if a Failure were already passing through.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A hidden file beside the target, put in its place once complete.
void replace_file(const fs::path& target, std::string_view text) {
    // A bare file name has an empty parent path, so the current folder stands in for it.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (host_replace_file(dir.string(), target.filename().string(), bytes) != HostStatus::Ok)
        throw Failure{target.string() + ": cannot write"};
}

void worksheet_to_csv_file(const fs::path& in, const fs::path& out, const CsvOptions& options) {
    const std::string bytes = read_whole(in);
    erase_worksheet();
    try {
        RecordInput input({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        read_worksheet_retrieve(input);
    } catch (const ResumeMainLoop&) {
        // ResumeMainLoop is caught without looking at its contents; the error's number is fetched
        // from the program's state and turned into words here.
        throw Failure{in.string() + ": " + std::string(error_message(take_last_error().number))};
    }
    replace_file(out, worksheet_to_csv(options));
}

// The program's own file layer writes the worksheet, but in a folder of its
// own: in the target's folder it would replace a file whose name differs
// only in case, and name a new one in upper case. Its bytes then replace
// the target, under the name asked for.
void write_worksheet_file(const fs::path& out) {
    const std::string name = out.filename().string();
    const std::string stem = out.stem().string();
    // The check of dos_name_of here is also what allows its result to be dereferenced at the end
    // of the function.
    if (!has_extension(out, "wks") || !dos_name_of(name) || stem.empty())
        throw Failure{out.string() + ": a worksheet file needs an 8.3 name ending in .WKS"};
    std::error_code ec;
    if (!fs::is_directory(out.has_parent_path() ? out.parent_path() : fs::path("."), ec))
        throw Failure{out.string() + ": no such folder"};
    // Declared outside the try block because the folder must outlive both the writing and the
    // reading back of the finished file.
    const ScratchFolder scratch;
    try {
        start_file_layer(scratch.path().string());
        create_output(FileKind::Worksheet, stem);
        write_worksheet(whole_worksheet(), SaveMode::Formulas);
        finish_output();
    } catch (const ResumeMainLoop&) {
        // The output is closed before the Failure leaves the function, and so before the scratch
        // folder is removed.
        close_if_open();
        throw Failure{out.string() + ": " + std::string(error_message(take_last_error().number))};
    }
    // The file layer's name for the file can differ from the one asked for, so the scratch file is
    // found through host_name_for while `out` keeps its own spelling.
    replace_file(out, read_whole(scratch.path() / host_name_for(*dos_name_of(name))));
}

void csv_file_to_worksheet(const fs::path& in, const fs::path& out) {
    const std::string text = read_whole(in);
    erase_worksheet();
    try {
        // A fault halfway leaves the worksheet partly filled, but the throw skips the writing
        // below, so no file comes of it.
        csv_to_worksheet(text);
    } catch (const InputError& e) {
        throw Failure{in.string() + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message};
    }
    write_worksheet_file(out);
}

}  // namespace

int run_convert(const std::vector<std::string>& arguments, std::ostream& errors) {
    CsvOptions options;
    std::vector<fs::path> files;
    for (const std::string& a : arguments) {
        if (a == "--displayed") {
            options.displayed = true;
        } else if (a == "--formulas") {
            options.formulas = true;
        } else if (a.starts_with("--")) {
            errors << "clc-convert: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.size() != 2) {
        errors << kUsage;
        return 2;
    }
    const fs::path& in = files[0];
    const fs::path& out = files[1];
    try {
        if (has_extension(in, "wks") && has_extension(out, "csv")) {
            worksheet_to_csv_file(in, out, options);
        } else if (has_extension(in, "csv") && has_extension(out, "wks")) {
            // Refused before either file is opened, so a usage error touches nothing.
            if (options.displayed || options.formulas) {
                errors << "clc-convert: --displayed and --formulas are for writing CSV\n";
                return 2;
            }
            csv_file_to_worksheet(in, out);
        } else {
            errors << "clc-convert: give a .WKS and a .csv file, in the direction to convert\n" << kUsage;
            return 2;
        }
    } catch (const Failure& failure) {
        errors << "clc-convert: " << failure.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace clc::convert
