// The manual pages render without a warning and carry the sections a reader
// looks for. Skipped where groff is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/tmux.h"

namespace clc {
namespace {

namespace fs = std::filesystem;

TEST(ManualPages, RenderWithoutWarningsAndHaveTheUsualSections) {
    if (std::system("groff -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CLC_SOURCE_DIR) / "man")) {
        if (entry.path().extension() != ".1") continue;
        ++pages;
        const std::string page = entry.path().string();
        EXPECT_EQ(test::output_of("groff -man -Tutf8 -ww -z " + page + " 2>&1; echo status $?"), "status 0\n") << page;
        std::ifstream in(page);
        const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS"})
            EXPECT_NE(source.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << page << ": " << section;
    }
    EXPECT_EQ(pages, 4) << "clc, clc-batch, clc-convert, sysquery";
}

}  // namespace
}  // namespace clc
