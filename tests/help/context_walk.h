// Walks the whole program as a user can: every menu item of the command
// tree, each prompt answered with ENTER, and the entry modes; at each wait
// for a key, the help context the program set.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "drivers/screen_model.h"
#include "frame/program_state.h"
#include "support/batch_test.h"

namespace clc::test {

// A wait for a key, reached by a key script.
struct Wait {
    std::string keys;
    Mode mode;
    uint16_t help_context;
    std::string panel;   // control-panel rows 1 and 2
};

// Item names on the menu row, which separates them by two blanks.
inline std::vector<std::string> menu_items(const std::string& row) {
    std::vector<std::string> items;
    for (size_t at = 0; at < row.size();) {
        size_t end = row.find("  ", at);
        items.push_back(row.substr(at, end - at));
        if (end == std::string::npos) break;
        at = row.find_first_not_of(' ', end);
    }
    return items;
}

class ContextWalk : public BatchTest {
protected:
    // Every wait reached, one per distinct screen state.
    std::vector<Wait> walk() {
        std::vector<Wait> waits;
        std::set<std::tuple<int, int, std::string>> seen;
        std::vector<std::string> pending = {"", "/", "1", "a", "{EDIT}", "{GOTO}", "+{LEFT}", "{DOWN 5000}"};
        while (!pending.empty()) {
            std::string keys = pending.back();
            pending.pop_back();
            Wait w;
            if (!wait_after(keys, w)) continue;   // the keys ended the program
            if (!seen.insert({static_cast<int>(w.mode), w.help_context, w.panel}).second) continue;
            waits.push_back(w);
            if (w.mode == Mode::Menu) {
                for (const std::string& item : menu_items(screen_row_text(g_screen, 1)))
                    pending.push_back(keys + item[0]);
            } else if (w.mode != Mode::Ready && w.mode != Mode::Error && keys.size() < 24) {
                pending.push_back(keys + "~");
            }
        }
        return waits;
    }

    // The keys typed into a program just started, in a directory holding
    // only what the walk began with: files saved by earlier runs would
    // change what the keys reach.
    std::string run_fresh(const std::string& keys) {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".DRV" && name != "CLC.HLP") std::filesystem::remove_all(entry.path());
        }
        return run(kPastStartup + keys);
    }

    // False when the program ended before the keys ran out.
    bool wait_after(const std::string& keys, Wait& wait) {
        if (run_fresh(keys).find("--- ") == std::string::npos) return false;
        wait = {keys, g_program.mode, g_program.help_context,
                screen_row_text(g_screen, 1) + " | " + screen_row_text(g_screen, 2)};
        return true;
    }
};

}  // namespace clc::test
