// The real terminal program with a driver file naming clc-batch's harness:
// a failed initialisation, not a crash or an invisible screen. Run in a
// tmux terminal, as the keyboard driver wants one. Skipped without tmux.
#include <gtest/gtest.h>

#include <string>

#include "drivers/driver_file.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace clc::testing {
namespace {

TEST(DriverChoice, ADriverFileNamingTheHarnessIsAnErrorLoadingDriver) {
#ifndef CLC_PROGRAM
    GTEST_SKIP() << "the terminal program is not built";
#else
    if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not on PATH";
    for (DriverKind kind : {DriverKind::Keyboard, DriverKind::TextDisplay}) {
        SCOPED_TRACE(driver_file_name(kind));
        test::TempDir dir;
        // A server for each run: the last one may still be going away.
        test::TmuxServer tmux{std::string("clc-driver-choice-") + driver_file_name(kind)};
        dir.write("tmux.conf", "set -g status off\n");
        dir.write(driver_file_name(kind), build_driver_file(kind, std::vector<uint8_t>(driver_data_size(kind), 0), "harness"));
        const std::string d = dir.path().string();
        const std::string script = CLC_PROGRAM "; echo status $?; sleep 60";
        tmux("-f " + d + "/tmux.conf new-session -d -s clc -x 80 -y 25 -c " + d + " '" + script + "'");
        const bool ended = test::wait_until([&] { return tmux("capture-pane -p -t clc").find("status") != std::string::npos; });
        const std::string pane = tmux("capture-pane -p -t clc");
        tmux("kill-server");
        ASSERT_TRUE(ended) << pane;
        EXPECT_EQ(pane.substr(0, pane.find_last_not_of('\n') + 1), "Error loading driver\nstatus 1");
    }
#endif
}

}  // namespace
}  // namespace clc::testing
