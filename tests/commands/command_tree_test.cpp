/*
 * Walks the command tree with key strings and compares the control panel, help context, beeps,
 * errors and worksheet state with what each menu or prompt should leave. Three table-driven tests
 * cover item lines, help lines and prompts; the later ones follow single commands through
 * cancelling, refused input and the return to READY, or call a menu function directly through
 * with_keys. Each run starts its keys from READY, while changes to the worksheet and its windows
 * last within a test. In the key strings letters and digits pick items, ~ accepts, and names in
 * braces are special keys.
 */
#include <string_view>
#include <vector>

#include "commands/file_confirmations.h"
#include "commands/format_menu.h"
#include "menu_fixture.h"

namespace clc {
namespace {

using test::MenuTest;
using test::Outcome;

// The help context HELP would show.
uint16_t g_help_shown = 0;
// Takes down the context that is current at the moment HELP is pressed, which is the one set by
// the menu or prompt then open.
void record_help() { g_help_shown = g_program.help_context; }

// One run per menu answers three questions: whether the keys reach it, whether its item line is
// right, and which help context it sets.
TEST_F(MenuTest, ItemsOpenTheirMenusWithTheirHelpContexts) {
    // keys lead from READY to the menu, items is the whole of row 1 with two blanks between the
    // names, and help is the number that HELP has to record.
    struct Case {
        const char* keys;
        std::string_view items;
        uint16_t help;
    };
    // Equal numbers in two rows can be intended: the baud-rate menu under /wgdpi2 shares context
    // 22 with the interface menu above it, and /gofg shares 104 with /gof. The rows with ESC check
    // the way back. The prompt of /wic has context 14, so finding 13 after two ESCs proves that
    // the menu sets its own context again and does not keep the prompt's.
    const Case cases[] = {
        {"/wg", "Format  Label-Prefix  Column-Width  Recalculation  Protection  Default", 1},
        {"/wgr", "Natural  Columnwise  Rowwise  Automatic  Manual  Iteration", 2},
        {"/wgp", "Enable  Disable", 6},
        {"/wgd", "Printer  Directory  Status  Update  Quit", 20},
        {"/wgdpi2", "1  2  3  4  5  6  7  8  9", 22},
        {"/wgf", "Fixed  Scientific  Currency  ,  General  +/-  Percent  Date  Text", 4},
        {"/wgfd", "1 (DD-MMM-YY)  2 (DD-MMM)  3 (MMM-YY)", 32},
        {"/wgl", "Left  Right  Center", 5},
        {"/wc", "Set  Reset", 8},
        {"/we", "No  Yes", 10},
        {"/wt", "Both  Horizontal  Vertical  Clear", 11},
        {"/ww", "Horizontal  Vertical  Sync  Unsync  Clear", 12},
        {"/wi", "Column  Row", 13},
        {"/wd", "Column  Row", 16},
        {"/r", "Format  Label-Prefix  Erase  Name  Justify  Protect  Unprotect  Input", 29},
        {"/rn", "Create  Delete  Labels  Reset", 34},
        {"/rnl", "Right  Down  Left  Up", 38},
        {"/f", "Retrieve  Save  Combine  Xtract  Erase  List  Import  Directory", 51},
        {"/p", "Printer  File", 67},
        {"/pp", "Range  Line  Page  Options  Clear  Align  Go  Quit", 68},
        {"/ppo", "Header  Footer  Margins  Borders  Setup  Page-Length  Other  Quit", 69},
        {"/g", "Type  X  A  B  C  D  E  F  Reset  View  Save  Options  Name  Quit", 81},
        {"/gos", "Y Scale  X Scale  Skip", 101},
        {"/gosy", "Automatic  Manual  Lower  Upper  Format  Quit", 102},
        {"/god", "A  B  C  D  E  F  Quit", 98},
        {"/d", "Fill  Table  Sort  Query  Distribution", 105},
        {"/dq", "Input  Criterion  Output  Find  Extract  Unique  Delete  Reset  Quit", 106},
        {"/dqd", "Cancel  Delete", 111},
        {"/q", "No  Yes", 125},
        {"/", "Worksheet  Range  Copy  Move  File  Print  Graph  Data  Quit", 128},
        {"/w", "Global  Insert  Delete  Column-Width  Erase  Titles  Window  Status", 0},
        {"/wgdp", "Interface  Auto-LF  Left  Right  Top  Bottom  Page-Length  Wait  Setup  Quit", 21},
        {"/wgdpi", "1  2  3  4", 22},
        {"/wgdpa", "Yes  No", 23},
        {"/wgdpw", "No  Yes", 26},
        {"/fc", "Copy  Add  Subtract", 52},
        {"/fcc", "Entire File  Named Range", 53},
        {"/fx", "Formulas  Values", 59},
        {"/fe", "Worksheet  Print  Graph", 56},
        {"/fl", "Worksheet  Print  Graph", 66},
        {"/fi", "Text  Numbers", 63},
        {"/ppom", "Left  Right  Top  Bottom", 73},
        {"/ppob", "Columns  Rows", 76},
        {"/ppoo", "As-Displayed  Cell-Formulas  Formatted  Unformatted", 80},
        {"/ppc", "All  Range  Borders  Format", 79},
        {"/gt", "Line  Bar  XY  Stacked-Bar  Pie", 87},
        {"/gr", "Graph  X  A  B  C  D  E  F  Quit", 90},
        {"/gn", "Use  Create  Delete  Reset", 83},
        {"/go", "Legend  Format  Titles  Grid  Scale  Color  B&W  Data-Labels  Quit", 92},
        {"/gol", "A  B  C  D  E  F", 96},
        {"/gof", "Graph  A  B  C  D  E  F  Quit", 104},
        {"/gofg", "Lines  Symbols  Both  Neither", 104},
        {"/got", "First  Second  X-Axis  Y-Axis", 94},
        {"/gog", "Horizontal  Vertical  Both  Clear", 93},
        {"/godaA1~", "Center  Left  Above  Right  Below", 100},
        {"/dt", "1  2  Reset", 116},
        {"/ds", "Data-Range  Primary-Key  Secondary-Key  Reset  Go  Quit", 112},
        // Back from a later step's prompt, the menu's own context again.
        {"/wic{ESC}{ESC}", "Column  Row", 13},
        {"/rlc{ESC}{ESC}", "Left  Right  Center", 33},
        {"/rff~{ESC}{ESC}", "Fixed  Scientific  Currency  ,  General  +/-  Percent  Date  Text  Reset", 30},
    };
    // With this hook HELP records a number and draws nothing, so the menu is still on the screen
    // when the row is read.
    g_key_hooks.show_help = record_help;
    for (const Case& c : cases) {
        // Cleared for each case, so that a number recorded by the case before cannot pass for this
        // one if the hook is not reached.
        g_help_shown = 0;
        // HELP has to come last, after the keys that open the menu; pressed earlier it would
        // record the context of a menu further up.
        run(std::string(c.keys) + "{HELP}");
        // The whole row is compared, so an extra item or text left over from an earlier prompt
        // fails as well as a wrong name.
        EXPECT_EQ(row(1), c.items) << c.keys;
        EXPECT_EQ(g_help_shown, c.help) << c.keys;
        // A letter that fits no item beeps, as Reset does in the global format menu further down.
        // No beep therefore means that each key found its item.
        EXPECT_EQ(beeps(), 0) << c.keys;
    }
}

// Steps the highlight through a menu with the RIGHT key and reads the help line under each item.
// The step past the end checks the number of items too: a menu with more items than the table
// lists would show another item's line there, not the first one's.
TEST_F(MenuTest, EveryItemShowsItsHelpLine) {
    // The order of help_lines matters, since a line's position in the list is the number of RIGHT
    // keys sent before it is read.
    struct Case {
        const char* keys;
        std::vector<std::string_view> help_lines;   // in item order
    };
    // The range and global format menus share their first nine lines; /rf has a tenth, "Use global
    // format", for its Reset item. The keys of /godaA1~ include a range and its ~, because the
    // alignment menu opens after the label range has been entered. A new menu item needs its line
    // here at the same position as in the menu.
    const Case cases[] = {
        {"/", {"Global, Insert, Delete, Column-Width, Erase, Titles, Window, Status", "Format, Label-Prefix, Erase, Name, Justify, Protect, Unprotect, Input", "Copy a cell or range of cells", "Move a cell or range of cells", "Retrieve, Save, Combine, Xtract, Erase, List, Import, Directory", "Output a range to the printer or a print file", "Create a graph", "Fill, Table, Sort, Query, Distribution", "End Calcora session (Have you saved your work ?)"}},
        {"/w", {"Set worksheet settings", "Insert blank column(s) or row(s)", "Delete entire column(s) or row(s)", "Set display width of the current column", "Erase the entire worksheet", "Set horizontal or vertical titles", "Set split-screen and synchronized scrolling", "Display worksheet settings"}},
        {"/r", {"Format a cell or range of cells", "Align a label or range of labels (Left, Right, or Center)", "Erase a cell or range of cells", "Create, delete, or modify range names", "Adjust width of a column of labels", "Disallow changes to a range if protection is enabled", "Allow changes to a range", "Enter data into the unprotected cells in a range"}},
        {"/f", {"Erase the worksheet and read a worksheet file", "Store the entire worksheet in a worksheet file", "Incorporate all or part of a worksheet file into the worksheet", "Store a cell range in a worksheet file", "Erase a worksheet, print, or graph file", "Display names of Calcora files on current disk", "Read text or numbers from a print file into the worksheet", "Display and/or set the current directory"}},
        {"/p", {"Send print output directly to printer", "Send print output to file"}},
        {"/g", {"Set graph type", "Set X-range", "Set first data range", "Set second data range", "Set third data range", "Set fourth data range", "Set fifth data range", "Set sixth data range", "Cancel graph settings", "View the current graph", "Save the current graph in a file for later printing", "Legend, Format, Titles, Grid, Scale, Color, B&W, Data-Labels", "Use, Create, Delete, or Reset named graphs", "Return to READY mode"}},
        {"/d", {"Fill a range with numbers", "Create a table of values", "Sort data records", "Find all data records satisfying given criteria", "Calculate frequency distribution of a range"}},
        {"/q", {"Do not end Calcora session; return to READY mode", "End Calcora session (Remember to save your worksheet first)"}},
        {"/wg", {"Set global format", "Set global label alignment prefix (Left, Right, Center)", "Set global column width", "Natural, Columnwise, Rowwise, Automatic, Manual, Iteration", "Turn protection on or off", "Define default disk and printer settings"}},
        {"/wi", {"Insert one or more blank columns to the left of the cell pointer", "Insert one or more blank rows above the cell pointer"}},
        {"/wd", {"Delete one or more columns", "Delete one or more rows"}},
        {"/wc", {"Set width of current column", "Use global column width"}},
        {"/we", {"Do not erase the worksheet; return to READY mode", "Erase the entire worksheet"}},
        {"/wt", {"Set both horizontal and vertical titles", "Freeze all rows above the cell pointer", "Freeze all columns to the left of the cell pointer", "Eliminate horizontal and vertical titles"}},
        {"/ww", {"Split the screen horizontally at the current row", "Split the screen vertically at the current column", "Synchronize scrolling", "Unsynchronize scrolling", "Eliminate split-screen display"}},
        {"/rf", {"Fixed number of decimal places (x.xx)", "Exponential format (x.xxE+xx)", "Currency format ($x,xxx.xx)", "Commas inserted; negative values parenthesized (x,xxx.xx)", "Standard format (x.xx or x.xxExx)", "Horizontal bar graph format (+++ or ---)", "Percent format (x.xx%)", "Date formats", "Display formula instead of value", "Use global format"}},
        {"/rl", {"Align labels with left edges of cells", "Align labels with right edges of cells", "Center labels in cells"}},
        {"/rn", {"Create or modify a range name", "Delete a range name", "Create names from a range of labels", "Delete all range names"}},
        {"/fc", {"Replace cells in worksheet with cell from file", "Add values from file to values in worksheet", "Subtract values from file from values in worksheet"}},
        {"/fx", {"Save formulas", "Save current formula values only"}},
        {"/fe", {"Erase worksheet file", "Erase print file", "Erase graph file"}},
        {"/fl", {"Display the names of all worksheet files on current disk", "Display the names of all print files on current disk", "Display the names of all graph files on current disk"}},
        {"/fi", {"Enter each line of file as a single label", "Treat each line as numbers and quoted labels"}},
        {"/pp", {"Specify a range to print", "Advance one line", "Advance to top of page", "Header, Footer, Margins, Borders, Setup, Page-Length, Other", "Reset some or all print settings", "Reset to top of page (after adjusting paper)", "Print the specified range", "Return to READY mode"}},
        {"/gt", {"Line graph", "Bar graph", "XY graph", "Stacked bar graph", "Pie chart"}},
        {"/gr", {"Cancel all graph settings", "Cancel X-range", "Cancel A-range", "Cancel B-range", "Cancel C-range", "Cancel D-range", "Cancel E-range", "Cancel F-range", "Return to Graph menu"}},
        {"/go", {"Specify data-range legends", "Draw lines or symbols in Line or XY graphs", "Specify graph title or axis title lines", "Set horizontal and/or vertical grid lines", "Select scaling options (Auto, Manual, Format)", "Display graph in color", "Display graph in black and white", "Specify label ranges corresponding to data ranges", "Return to Graph menu"}},
        {"/gn", {"Make a named graph the current graph", "Save the current graph as a named graph", "Delete a named graph", "Delete all named graphs"}},
        {"/dt", {"One input cell, one or more dependent formulas", "Two input cells, one dependent formula", "Reset table ranges and disable TABLE key"}},
        {"/ds", {"Specify records to be sorted", "Specify primary sort key column", "Specify secondary sort key column", "Cancel sort range and keys", "Perform sort and return to READY mode", "Return to READY mode"}},
        {"/dq", {"Set the range containing data records", "Set the range containing criteria", "Set the range to which extracted records are copied", "Highlight each record matching criteria", "Copy all records that match criteria to Output range", "Copy all records that match criteria to Output range, eliminating duplicates", "Delete all records that match criteria", "Cancel Input, Criterion, and Output ranges", "Return to READY mode"}},
        {"/wgf", {"Fixed number of decimal places (x.xx)", "Exponential format (x.xxE+xx)", "Currency format ($x,xxx.xx)", "Commas inserted; negative values parenthesized (x,xxx.xx)", "Standard format (x.xx or x.xxExx)", "Horizontal bar graph format (+++ or ---)", "Percent format (x.xx%)", "Date formats", "Display formula instead of value"}},
        {"/wgr", {"Recalculate in natural order", "Recalculate in columnwise order", "Recalculate in rowwise order", "Recalculate every time the worksheet is changed", "Recalculate only by command", "Set iteration count"}},
        {"/wgp", {"Turn protection on", "Turn protection off"}},
        {"/wgd", {"Specify printer interface and default settings", "Specify startup directory", "Display all default settings", "Save default settings in configuration file", "End configuration session"}},
        {"/rfd", {"Day-Month-Year", "Day-Month", "Month-Year"}},
        {"/rnl", {"Each label in range names cell to its right", "Each label in range names cell below it", "Each label in range names cell to its left", "Each label in range names cell above it"}},
        {"/fcc", {"Incorporate entire file into worksheet", "Incorporate only a named range from file into worksheet"}},
        {"/ppo", {"Specify header line", "Specify footer line", "Set left, right, top, or bottom margin", "Print border columns and/or rows", "Specify printer setup string", "Set number of lines per page", "Cell formulas, Unformatted output", "Return to Print menu"}},
        {"/ppc", {"Return all print settings to default values", "Cancel print range", "Cancel border column and row ranges", "Return margins, page length, and setup string to default settings"}},
        {"/gol", {"Set legend for A-range", "Set legend for B-range", "Set legend for C-range", "Set legend for D-range", "Set legend for E-range", "Set legend for F-range"}},
        {"/gof", {"Set format for all ranges", "Set A-range format", "Set B-range format", "Set C-range format", "Set D-range format", "Set E-range format", "Set F-range format", "Return to Graph Options menu"}},
        {"/got", {"Specify first graph title line", "Specify second graph title line", "Specify X-axis title", "Specify Y-axis title"}},
        {"/gog", {"Draw horizontal grid lines", "Draw vertical grid lines", "Draw both horizontal and vertical grid lines", "Draw no grid lines"}},
        {"/gos", {"Set Y-axis scaling", "Set X-axis scaling", "Display every n-th cell in X range"}},
        {"/god", {"Specify data-labels for A-range", "Specify data-labels for B-range", "Specify data-labels for C-range", "Specify data-labels for D-range", "Specify data-labels for E-range", "Specify data-labels for F-range", "Return to Graph Options menu"}},
        {"/dqd", {"Do NOT delete any records, return to Data Query menu", "Delete records and contract Input range"}},
        {"/wgdp", {"Specify printer interface", "Automatic line feed at end of line", "Set default left margin", "Set default right margin", "Set default top margin", "Set default bottom margin", "Set default page length", "Wait for paper change at end of page", "Set default setup string", "Return to Default menu"}},
        {"/ppom", {"Set left margin", "Set right margin", "Set top margin", "Set bottom margin"}},
        {"/ppob", {"Set border columns to appear to the left of each range", "Set border rows to appear above each range"}},
        {"/ppoo", {"Print range as displayed", "List cell entries, one-per-line", "Print headers, footers, and page breaks", "Suppress headers, footers, and page breaks"}},
        {"/gofg", {"Draw lines between data points", "Draw symbols at data points", "Draw symbols at data points and lines between data points", "Display data-labels only"}},
        {"/gosy", {"Scale automatically based on data ranges", "Scale according to specified Lower and Upper limits", "Set Lower limit", "Set Upper limit", "Specify format for scale numbers", "Return to Graph menu"}},
        {"/wgdpi", {"Parallel interface", "Serial interface", "2nd Parallel interface", "2nd Serial interface"}},
        {"/wgdpa", {"Printer automatically outputs LF after CR", "Printer does not automatically output LF after CR"}},
        {"/wgdpw", {"Do not wait at end of page for paper change", "Wait at end of page for paper change"}},
        {"/wgdpi2", {"110 baud", "150 baud", "300 baud", "600 baud", "1200 baud", "2400 baud", "4800 baud", "9600 baud", "19200 baud"}},
        {"/godaA1~", {"Align center of labels with data point", "Place label left of data point", "Place label above data point", "Place label right of data point", "Place label below data point"}},
    };
    for (const Case& c : cases) {
        // A copy that grows with each item, while c.keys stays as the path to the menu itself.
        std::string keys = c.keys;
        for (std::string_view help : c.help_lines) {
            // Each item is reached from READY again, so no step depends on where the run before
            // left the highlight. For /q the runs are "/q", then "/q{RIGHT}", then
            // "/q{RIGHT}{RIGHT}".
            run(keys);
            EXPECT_EQ(row(2), help) << keys;
            // Added after the check, so the first item is read with no RIGHT at all, which also
            // shows that a menu opens on its first item.
            keys += "{RIGHT}";
        }
        run(keys);   // past the last item, the first again
        // The failure text is the full key string including the RIGHT keys, so counting them tells
        // which item was reached.
        EXPECT_EQ(row(2), c.help_lines.front()) << keys;
    }
}

// The prompt each leaf asks with, where it is written in the control panel.
TEST_F(MenuTest, EveryLeafAsksWithItsPrompt) {
    // Covers commands down to the point where they ask for something. A case ends at the prompt,
    // so the command is not carried out, though prompts answered on the way may already have taken
    // effect.
    struct Case {
        const char* keys;
        // Both count from 0: row 1 is the control panel's second line, where menus and most
        // prompts stand, and row 2 is its third.
        int row, column;
        std::string_view prompt;
    };
    // Prompts that follow an answer are written to the right of it in the same row. The second
    // prompt of a copy or move stands at column 40, and the second input cell of a two-way table
    // at column 52. Data Fill puts its three numbers in row 2 at columns 0, 26 and 52. The keys of
    // such a case contain the earlier answers, each closed with ~; two ~ in a row accept the
    // offered value of the second prompt.
    const Case cases[] = {
        {"/wgdd", 1, 0, "Current Directory at Startup: "},
        {"/wgdpl", 1, 0, "Default left margin (0..240): "},
        {"/wgdpr", 1, 0, "Default right margin (0..240): "},
        {"/wgdpt", 1, 0, "Default top margin (0..10): "},
        {"/wgdpb", 1, 0, "Default bottom margin (0..10): "},
        {"/wgdpp", 1, 0, "Default lines per page (20..100): "},
        {"/wgdps", 1, 0, "Default setup string: "},
        {"/wgri", 1, 0, "Enter iteration count (1..50): "},
        {"/wgc", 1, 0, "Enter global column width (1..72): "},
        {"/wcs", 1, 0, "Enter column width (1..72): "},
        {"/wic", 1, 0, "Enter column insert range: "},
        {"/wir", 1, 0, "Enter row insert range: "},
        {"/wdc", 1, 0, "Enter range of columns to delete: "},
        {"/wdr", 1, 0, "Enter range of rows to delete: "},
        {"/rff", 1, 0, "Enter number of decimal places (0..15): "},
        {"/rfg", 1, 0, "Enter range to format: "},
        {"/rll", 1, 0, "Enter range of labels: "},
        {"/re", 1, 0, "Enter range to erase: "},
        {"/rnc", 1, 0, "Enter name: "},
        {"/rncX~", 1, 40, "Enter range: "},
        {"/rnd", 1, 0, "Enter name to delete: "},
        {"/rnlr", 1, 0, "Enter label range: "},
        {"/rj", 1, 0, "Enter justify range: "},
        {"/rp", 1, 0, "Enter range to protect: "},
        {"/ru", 1, 0, "Enter range to unprotect: "},
        {"/ri", 1, 0, "Enter data input range: "},
        {"/c", 1, 0, "Enter range to copy FROM: "},
        {"/cA1~", 1, 40, "Enter range to copy TO: "},
        {"/m", 1, 0, "Enter range to move FROM: "},
        {"/mA1~", 1, 40, "Enter range to move TO: "},
        {"/fr", 1, 0, "Enter name of file to retrieve: "},
        {"/fs", 1, 0, "Enter save file name: "},
        {"/fcce", 1, 0, "Enter name of file to combine: "},
        {"/fccn", 1, 0, "Enter range name: "},
        {"/fxf", 1, 0, "Enter xtract file name: "},
        {"/few", 1, 0, "Enter name of file to erase: "},
        {"/fit", 1, 0, "Enter name of file to import: "},
        {"/fd", 1, 0, "Enter current directory: "},
        {"/pf", 1, 0, "Enter print file name: "},
        {"/ppr", 1, 0, "Enter Print range: "},
        {"/ppoh", 1, 0, "Enter Header Line: "},
        {"/ppof", 1, 0, "Enter Footer Line: "},
        {"/ppos", 1, 0, "Enter Setup String: "},
        {"/ppop", 1, 0, "Enter Lines per Page (20..100): "},
        {"/ppoml", 1, 0, "Enter Left Margin (0..240): "},
        {"/ppomr", 1, 0, "Enter Right Margin (0..240): "},
        {"/ppomt", 1, 0, "Enter Top Margin (0..10): "},
        {"/ppomb", 1, 0, "Enter Bottom Margin (0..10): "},
        {"/ppobc", 1, 0, "Enter Border Columns: "},
        {"/ppobr", 1, 0, "Enter Border Rows: "},
        {"/gx", 1, 0, "Enter X-axis range: "},
        {"/ga", 1, 0, "Enter first data range: "},
        {"/gb", 1, 0, "Enter second data range: "},
        {"/gc", 1, 0, "Enter third data range: "},
        {"/gd", 1, 0, "Enter fourth data range: "},
        {"/ge", 1, 0, "Enter fifth data range: "},
        {"/gf", 1, 0, "Enter sixth data range: "},
        {"/gs", 1, 0, "Enter graph file name: "},
        {"/gnu", 1, 0, "Enter name of graph to make current: "},
        {"/gnc", 1, 0, "Enter graph name: "},
        {"/gnd", 1, 0, "Enter name of graph to delete: "},
        {"/gola", 1, 0, "Enter legend for A-range: "},
        {"/golf", 1, 0, "Enter legend for F-range: "},
        {"/gotf", 1, 0, "Enter graph title, top line: "},
        {"/gots", 1, 0, "Enter graph title, second line: "},
        {"/gotx", 1, 0, "Enter X-axis title: "},
        {"/goty", 1, 0, "Enter Y-axis title: "},
        {"/goss", 1, 0, "Enter skip factor (1..2048): "},
        {"/gosyl", 1, 0, "Enter Lower Limit: "},
        {"/gosxu", 1, 0, "Enter Upper Limit: "},
        {"/goda", 1, 0, "Enter label range for A-range data: "},
        {"/godf", 1, 0, "Enter label range for F-range data: "},
        {"/df", 1, 0, "Enter Fill range: "},
        {"/dfA1~", 2, 0, "Start: "},
        {"/dfA1~~", 2, 26, "Step: "},
        {"/dfA1~~~", 2, 52, "Stop: "},
        {"/dt1", 1, 0, "Enter Table range: "},
        {"/dt1A1..B2~", 1, 40, "Enter Input cell 1: "},
        {"/dt2A1..B2~C1~", 1, 52, "Enter Input cell 2: "},
        {"/dsd", 1, 0, "Enter Data range: "},
        {"/dsp", 1, 0, "Enter Primary sort key address: "},
        {"/dspA1~", 1, 40, "Enter Sort order (A or D): "},
        {"/dss", 1, 0, "Enter Secondary sort key address: "},
        {"/dqi", 1, 0, "Enter Input range: "},
        {"/dqc", 1, 0, "Enter Criterion range: "},
        {"/dqo", 1, 0, "Enter Output range: "},
        {"/dd", 1, 0, "Enter Values range: "},
        {"/ddA1~", 1, 40, "Enter Bin range: "},
    };
    for (const Case& c : cases) {
        run(c.keys);
        // "Step: " becomes "Step:", 5 characters, because the row text ends at its last visible
        // character. A comparison with the blank would fail wherever no value is offered after the
        // prompt.
        const std::string_view prompt = c.prompt.substr(0, c.prompt.size() - 1);   // a trailing blank is not shown
        // Looks at the prompt's own columns and nothing else, so the value offered behind it may
        // change without touching the table. substr throws when the row ends before the wanted
        // column, so a prompt that was not written at all ends the test there and does not fail
        // just one case.
        EXPECT_EQ(row(c.row).substr(static_cast<size_t>(c.column), prompt.size()), prompt) << c.keys;
    }
}

// Tells three endings of a menu choice apart: a beep with the menu still open, a finished command
// that returns to READY, and a cancelled prompt that brings the menu back silently.
TEST_F(MenuTest, ItemsWhoseWorkIsMissingBeepAndTheirMenuStays) {
    run("/gv");
    EXPECT_EQ(beeps(), 1);
    // Row 2 still shows the help line of the chosen item, so the menu is open and its highlight
    // has moved to View.
    EXPECT_EQ(row(2), "View the current graph");

    run("/wic");
    // The prompt offers the pointer's cell as a range of one cell, written with both corners; the
    // pointer is at A1 here.
    EXPECT_EQ(row(1), "Enter column insert range: A1..A1");
    // The prompt has a help context of its own, one higher than the 13 of the menu it came from.
    EXPECT_EQ(g_program.help_context, 14);
    // A typed address replaces the offered A1..A1.
    run("/wicB3~");   // built now: back to READY
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(g_program.mode, Mode::Ready);

    // The prompt with its offered range takes two ESCs to get back to the menu. The count of beeps
    // belongs to the latest run, so 0 here says nothing about the earlier ones.
    run("/wic{ESC}{ESC}");   // a cancelled prompt shows the menu without a beep
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(row(1), "Column  Row");
}

// Follows the two-step range prompt in both directions. Each step has its own help context, 47 for
// FROM and 48 for TO, and going back has to restore the first one along with its text.
TEST_F(MenuTest, CopyAsksToFromTheMiddleAndEscThereAsksFromAgain) {
    run("/cA1~");
    // An accepted range is shown as it was typed, A1, not as A1..A1. The text has 28 characters,
    // so 12 blanks fill the row up to column 40, where the second prompt starts.
    std::string from = "Enter range to copy FROM: A1";
    EXPECT_EQ(row(1), from + std::string(40 - from.size(), ' ') + "Enter range to copy TO: A1");
    EXPECT_EQ(g_program.help_context, 48);
    // A single ESC at TO goes back one step, not out to the menu. FROM then offers A1..A1 from the
    // pointer again and does not keep the typed A1.
    run("/cA1~{ESC}");
    EXPECT_EQ(row(1), "Enter range to copy FROM: A1..A1");
    EXPECT_EQ(g_program.help_context, 47);
}

// The Print menu stays open between its items, unlike menus whose commands end at READY. The test
// checks a plain item, the return from the Options menu, ESC to the choice of destination, and
// Quit.
TEST_F(MenuTest, PrintMenuReturnsAfterItsItemsAndEscReturnsToTheDestination) {
    // Advancing a line is a complete action; the same item line must be back afterwards, without a
    // beep.
    run("/ppl");
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(row(1), "Range  Line  Page  Options  Clear  Align  Go  Quit");
    // Quit in the Options menu closes that one level, so the Print menu and not READY has to
    // follow.
    run("/ppoq");
    EXPECT_EQ(row(1), "Range  Line  Page  Options  Clear  Align  Go  Quit");
    // ESC goes up one level, to the menu that asks for printer or file.
    run("/pp{ESC}");
    EXPECT_EQ(row(1), "Printer  File");
    // Quit is the way out to READY. The outcome is kept here because leaving must not report an
    // error either.
    Outcome r = run("/ppq");
    EXPECT_EQ(g_program.mode, Mode::Ready);
    EXPECT_EQ(r.errors, 0);
}

// The top margin accepts 0 to 10, so 11 is the first value above the range. The message names the
// top margin and not just a bad number, which shows that each prompt brings its own text.
TEST_F(MenuTest, NumberPromptOfTheTreeRefusesWithItsOwnMessage) {
    run("/ppomt11~");
    // Compares the 18 characters of the message and leaves the rest of the bottom row free for
    // other text.
    EXPECT_EQ(row(24).substr(0, 18), "Illegal top margin");
    // The second ~ answers the message. The prompt then comes back with 2, the margin in force, so
    // the refused 11 was neither stored nor offered again.
    run("/ppomt11~~");
    EXPECT_EQ(row(1), "Enter Top Margin (0..10): 2");
}

// Checks the way from the menu items to the window fields. The state carries over from run to run:
// the titles, the pointer and the split set by one command are what the next one starts from.
TEST_F(MenuTest, TitlesAndWindowItemsChangeTheWindowsAndEndTheCommand) {
    // Set directly and not with keys. With the window starting at row 0, the three rows 0 to 2
    // above the pointer become titles.
    current_window().pointer_row = 3;
    run("/wth");
    EXPECT_EQ(current_window().title_rows, 3);
    EXPECT_EQ(g_program.mode, Mode::Ready);

    // The pointer has to leave the first column before a vertical split, which needs at least one
    // column to its left. Both splits are in one run, so the single beep counted below comes from
    // the second, and the split has to stay vertical.
    run("{RIGHT 2}/wwv/wwh");   // the second split beeps: already split
    EXPECT_EQ(g_windows.split, Split::Vertical);
    EXPECT_EQ(beeps(), 1);
    // Works because the split from the run before is still there; on an undivided screen the same
    // item would beep.
    run("/wwc");
    EXPECT_EQ(g_windows.split, Split::None);
}

// Both answers are tried on the same worksheet, No first, since after Yes nothing would be left to
// show that No keeps the cells.
TEST_F(MenuTest, WorksheetEraseYesEmptiesTheWorksheetAndNoKeepsIt) {
    store_label({1, 1}, "'kept");
    // A column width belongs to the window and not to a cell. It is set so that the test can see
    // whether the erase clears window settings as well.
    current_window().column_widths[5] = 20;
    run("/wen");
    EXPECT_TRUE(is_nonblank({1, 1}));
    EXPECT_EQ(g_program.mode, Mode::Ready);
    // Yes has to remove the stored label and also bring the column width back to 0.
    run("/wey");
    EXPECT_FALSE(is_nonblank({1, 1}));
    EXPECT_EQ(current_window().column_widths[5], 0);
}

// Calls choose_format directly, without a command around it, and compares the code byte it
// returns. It also covers ESC at each level, a refused number of places, and the Reset item that
// one variant lacks.
TEST_F(MenuTest, FormatMenuGivesFormatCodes) {
    struct Case {
        const char* keys;
        // WithReset is the variant with the extra Reset item; the other one treats r as an unknown
        // key.
        FormatMenu variant;
        // Empty when the menu was left without a choice, which differs from code 0x00, a valid
        // answer for fixed with no places.
        std::optional<uint8_t> code;
        MenuResult result;
    };
    // The codes with decimal places keep the number in the low four bits: s15 gives 0x10 + 15 =
    // 0x1F and c3 gives 0x20 + 3 = 0x23, which is why 15 is the highest number. Formats without
    // places share the high digit 7 and differ in the low one, such as 0x70 for +/- and 0x71 for
    // General. In "f16~~2~" the first ~ sends the refused 16, the second answers the message, and
    // 2 is then accepted. In "d{ESC}{ESC}" one ESC leaves the date menu and the next the format
    // menu.
    const Case cases[] = {
        {"f~", FormatMenu::WithoutReset, 0x02, MenuResult::Done},     // two places offered
        {"f0~", FormatMenu::WithoutReset, 0x00, MenuResult::Done},
        {"s15~", FormatMenu::WithoutReset, 0x1F, MenuResult::Done},
        {"c3~", FormatMenu::WithoutReset, 0x23, MenuResult::Done},
        {",1~", FormatMenu::WithoutReset, 0x41, MenuResult::Done},
        {"p4~", FormatMenu::WithoutReset, 0x34, MenuResult::Done},
        {"g", FormatMenu::WithoutReset, 0x71, MenuResult::Done},
        {"+", FormatMenu::WithoutReset, 0x70, MenuResult::Done},
        {"t", FormatMenu::WithoutReset, 0x75, MenuResult::Done},
        {"d1", FormatMenu::WithoutReset, 0x72, MenuResult::Done},
        {"d3", FormatMenu::WithoutReset, 0x74, MenuResult::Done},
        {"r", FormatMenu::WithReset, 0x7F, MenuResult::Done},
        {"d{ESC}{ESC}", FormatMenu::WithoutReset, {}, MenuResult::Again},
        {"f{ESC}g", FormatMenu::WithoutReset, 0x71, MenuResult::Done},   // ESC at the places: the menu again
        {"f16~~2~", FormatMenu::WithoutReset, 0x02, MenuResult::Done},
    };
    for (const Case& c : cases) {
        // Created anew in each round, so a code from the case before cannot be mistaken for the
        // answer of a cancelled menu.
        MenuAnswer<uint8_t> answer;
        EXPECT_TRUE(with_keys(c.keys, [&] { answer = choose_format(c.variant); })) << c.keys;
        EXPECT_EQ(answer.value, c.code) << c.keys;
        EXPECT_EQ(answer.result, c.result) << c.keys;
    }
    // The same key gives 0x7F in the other variant, so the beep shows that the item is absent here
    // and not just differently coded.
    with_keys("r", [] { choose_format(FormatMenu::WithoutReset); });
    EXPECT_EQ(beeps(), 1);   // no Reset in the global variant
    // The keys stop at the message, so it is still in the bottom row when it is read; the table
    // case above goes on and answers it.
    with_keys("f16~", [] { choose_format(FormatMenu::WithoutReset); });
    EXPECT_EQ(row(24).substr(0, 32), "Illegal number of decimal places");
}

// These small menus return a value to their caller and change nothing themselves, so they are
// called directly and judged by the answer alone.
TEST_F(MenuTest, PrefixMenuAndFileConfirmationsGiveTheirChoice) {
    MenuAnswer<char> prefix;
    int item = 0;
    // choose_prefix writes the position of the chosen item back through item. Center is the third,
    // so item becomes 2 while the value is its prefix character.
    with_keys("c", [&] { prefix = choose_prefix(item); });
    EXPECT_EQ(prefix.value, '^');
    EXPECT_EQ(item, 2);
    // item is passed in again and the menu opens on it. From position 2 one RIGHT goes round to
    // position 0, so the left prefix proves both that the position was remembered and that the row
    // wraps.
    with_keys("{RIGHT}~", [&] { prefix = choose_prefix(item); });   // from Center on to Left
    EXPECT_EQ(prefix.value, '\'');

    // One variable takes all four answers below, so each check depends on the call before it
    // replacing the whole answer.
    MenuAnswer<bool> replace;
    with_keys("r", [&] { replace = ask_replace_file(); });
    EXPECT_EQ(replace.value, true);
    // Cancel is an answer with the value false, not an empty one; the caller can tell it from ESC.
    with_keys("c", [&] { replace = ask_replace_file(); });
    EXPECT_EQ(replace.value, false);
    // ESC gives Again and no value. The variable held false until now, so the empty value also
    // shows that nothing of the old answer remains.
    with_keys("{ESC}", [&] { replace = ask_erase_file(); });
    EXPECT_EQ(replace.result, MenuResult::Again);
    EXPECT_FALSE(replace.value.has_value());
    with_keys("y", [&] { replace = ask_erase_file(); });
    EXPECT_EQ(replace.value, true);
}

// Shows that the Input item reaches the form by way of an error that belongs to it, without having
// to fill in any cell.
TEST_F(MenuTest, RangeInputRunsTheInputForm) {
    // The first ~ accepts the range and the second answers the message. No cell of A1..A2 has been
    // unprotected in this test, so the form has nowhere to put the pointer and refuses.
    Outcome r = run("/riA1..A2~~");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.last_error, Err::NoUnprotectedCells);
}

}  // namespace
}  // namespace clc
