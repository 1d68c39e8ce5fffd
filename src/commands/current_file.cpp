/*
 * Keeps the current file's name in one string and retrieves worksheets in a fixed order: open,
 * reset, read, close, start the macro.
 */
#include "commands/current_file.h"

#include "commands/worksheet_reset.h"
#include "files/file_layer.h"
#include "files/worksheet_reader.h"
#include "macro/macro_engine.h"

namespace clc {

namespace {

std::string g_current_file_name;

}  // namespace

const std::string& current_file_name() { return g_current_file_name; }
void set_current_file_name(std::string_view name) { g_current_file_name = name; }
void forget_current_file_name() { g_current_file_name.clear(); }

void retrieve_worksheet(std::string_view name) {
    open_input(FileKind::Worksheet, name);
    reset_worksheet();
    // Set after the reset, which forgets the current name.
    set_current_file_name(name);
    read_worksheet_retrieve();
    close_input();
    start_macro('0');
}

}  // namespace clc
