// Every help context the program sets, found by walking the program, has a
// screen of its own in the project's help, and HELP there shows it.
#include "context_walk.h"
#include "help_fixture.h"

namespace clc::test {
namespace {

class HelpContexts : public ContextWalk {};

TEST_F(HelpContexts, EveryContextTheProgramSetsOpensItsOwnScreen) {
    CompiledHelp help = compile_help(project_help_sources());
    std::map<int, const help_compiler::SourceScreen*> by_context;
    for (const auto& s : help.screens)
        if (s.context >= 0) by_context[s.context] = &s;
    dir_.write("CLC.HLP", help.file);

    std::vector<Wait> waits = walk();
    std::set<int> contexts;
    for (const Wait& w : waits) contexts.insert(w.help_context);
    EXPECT_GT(contexts.size(), 100u);   // the walk reached the whole tree
    for (const Wait& w : waits) {
        auto screen = by_context.find(w.help_context);
        ASSERT_NE(screen, by_context.end()) << "no screen for context " << w.help_context << " at [" << w.keys << "] "
                                            << w.panel;
        const std::string after_help = run_fresh(w.keys + "{HELP}");
        if (g_program.mode != Mode::Help) {
            // A display that any key ends (the status screens) takes HELP as
            // that key.
            EXPECT_EQ(after_help, run_fresh(w.keys + "{ESC}")) << w.keys;
            continue;
        }
        EXPECT_EQ(screen_row_text(g_screen, 3), screen->second->lines.front()) << w.keys;
    }
}

}  // namespace
}  // namespace clc::test
