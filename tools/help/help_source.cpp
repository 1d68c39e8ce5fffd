/*
 * Turns help source text into a list of screens and checks that list as a whole. parse_help_source
 * appends to the caller's vector, one call per file, with parse_header and parse_text_line
 * deciding what each line is. number_screens and check_contexts judge the complete list, so they
 * belong after the last file. The first fault ends a step with false and a message of place and
 * reason; what was stored up to then stays in the output arguments.
 */
#include "help_source.h"

#include <regex>
#include <set>
#include <sstream>

namespace clc::help_compiler {
namespace {

bool fail(std::string& message, const std::string& where, const std::string& what) {
    message = where + ": " + what;
    return false;
}

// The second test demands a character that is no digit, so a name cannot pass for a number: "@128"
// alone is no header.
bool is_name(const std::string& word) {
    return !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos &&
           word.find_first_not_of("0123456789") != std::string::npos;
}

// Five digits at most keep std::stoi within the range of int.
bool is_number(const std::string& word) {
    return !word.empty() && word.size() <= 5 && word.find_first_not_of("0123456789") == std::string::npos;
}

// "@NUMBER NAME" or "@NAME"; any other line is text, "@SUM(A1..A9)" too.
bool parse_header(const std::string& line, SourceScreen& screen) {
    if (!line.starts_with("@")) return false;
    std::istringstream in(line.substr(1));
    std::string first, second, rest;
    in >> first >> second >> rest;
    // A third word makes the line text, and so does a space after '@', which the stream would skip
    // unseen.
    if (!rest.empty() || line[1] == ' ') return false;
    if (second.empty() && is_name(first)) {
        screen.name = first;
        return true;
    }
    // The tests run left to right, so std::stoi meets digits only; 65534 is the highest context
    // accepted.
    if (!is_number(first) || !is_name(second) || std::stoi(first) >= 0xFFFF) return false;
    screen.context = std::stoi(first);
    screen.name = second;
    return true;
}

// One text line with its [text](target) topics taken out.
bool parse_text_line(const std::string& raw, int line, SourceScreen& screen, std::string& error) {
    std::string shown;
    for (size_t i = 0; i < raw.size();) {
        char c = raw[i];
        if (c == '[') {
            size_t close = raw.find("](", i);
            size_t end = close == std::string::npos ? close : raw.find(')', close);
            if (end == std::string::npos || close == i + 1) {
                error = "a '[' that starts no [text](screen) topic";
                return false;
            }
            std::string text = raw.substr(i + 1, close - i - 1);
            // Column and width count shown characters, not source ones. In "See
            // [Copy](copy-prompts)" close is 9 and end is 23, giving column 4, width 4 and the
            // target from 11 to 22. The target is not looked up yet, as its screen may come later.
            screen.topics.push_back({raw.substr(close + 2, end - close - 2), static_cast<int>(shown.size()), line,
                                     static_cast<int>(text.size())});
            shown += text;
            i = end + 1;
            continue;
        }
        // Bytes above 0x7F are negative where char is signed and fail the first test; elsewhere
        // they fail the second.
        if (c < 0x20 || c > 0x7E) {
            error = "a character that is not printable ASCII";
            return false;
        }
        shown += c;
        ++i;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    // Measured without link targets and trailing spaces, so a source line may be longer than 80.
    if (shown.size() > kScreenColumns) {
        error = "a line wider than the screen";
        return false;
    }
    screen.lines.push_back(shown);
    return true;
}

}  // namespace

bool parse_help_source(const std::string& text, const std::string& file_name,
                       std::vector<SourceScreen>& screens, std::string& message) {
    std::istringstream in(text);
    std::string line;
    // Starts false for each file, so text at the top of one cannot run on into the last screen of
    // the file before.
    bool in_screen = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file_name + ":" + std::to_string(number);
        if (SourceScreen screen; parse_header(line, screen)) {
            screen.where = where;
            screens.push_back(screen);
            in_screen = true;
            continue;
        }
        if (!in_screen) {
            if (line.empty() || line.starts_with("#")) continue;
            return fail(message, where, "text before the first screen header");
        }
        SourceScreen& screen = screens.back();
        std::string error;
        // The size is the index this line will get, since parse_text_line appends it only on
        // success.
        if (!parse_text_line(line, static_cast<int>(screen.lines.size()), screen, error))
            return fail(message, where, error);
    }
    // Blank lines that end a screen are cut before the count, so they may separate screens freely.
    for (SourceScreen& screen : screens) {
        while (!screen.lines.empty() && screen.lines.back().empty()) screen.lines.pop_back();
        if (screen.lines.size() > kScreenLines) return fail(message, screen.where, "a screen longer than 22 lines");
    }
    return true;
}

// Expects an empty map: a name already in it counts as a duplicate.
bool number_screens(const std::vector<SourceScreen>& screens, std::map<std::string, uint16_t>& numbers,
                    std::string& message) {
    std::set<int> taken;
    int highest = -1;
    for (const SourceScreen& s : screens) {
        if (numbers.count(s.name)) return fail(message, s.where, "a second screen named " + s.name);
        // The zero only marks the name as taken; numbers follow once the highest context is known.
        numbers[s.name] = 0;
        if (s.context < 0) continue;
        if (!taken.insert(s.context).second)
            return fail(message, s.where, "a second screen for context " + std::to_string(s.context));
        highest = std::max(highest, s.context);
    }
    if (!numbers.count("index")) return fail(message, "help", "no screen named index");
    // With contexts 5 and 128 the screens without one get 129, 130 and so on in list order; with
    // no contexts they start at 0.
    int next = highest + 1;
    for (const SourceScreen& s : screens) numbers[s.name] = static_cast<uint16_t>(s.context >= 0 ? s.context : next++);
    if (next > 0xFFFF) return fail(message, "help", "too many screens");
    for (const SourceScreen& s : screens)
        for (const SourceTopic& t : s.topics)
            if (!numbers.count(t.target)) return fail(message, s.where, "a topic leads to no screen: " + t.target);
    return true;
}

bool check_contexts(const std::string& header_text, const std::vector<SourceScreen>& screens, std::string& message) {
    // Takes decimal values followed by a comma, one to a line; other lines are passed over.
    static const std::regex kEnumerator(R"(^\s*(\w+)\s*=\s*(\d+)\s*,)");
    std::map<int, std::string> contexts;
    std::istringstream in(header_text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, kEnumerator)) contexts[std::stoi(m[2])] = m[1];
    }
    if (contexts.empty()) return fail(message, "contexts", "no enumerators 'Name = number,' found");
    std::set<int> screened;
    for (const SourceScreen& s : screens) {
        if (s.context < 0) continue;
        if (!contexts.count(s.context))
            return fail(message, s.where, "the program sets no help context " + std::to_string(s.context));
        screened.insert(s.context);
    }
    // The other direction: each context of the header must have been met among the screens.
    for (const auto& [number, name] : contexts)
        if (!screened.count(number))
            return fail(message, "help", "no screen for help context " + name + " (" + std::to_string(number) + ")");
    return true;
}

}  // namespace clc::help_compiler
