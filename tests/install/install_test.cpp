// The installed programs run from anywhere: installed into a fresh prefix,
// clc-batch started in an empty folder finds its driver files and CLC.CNF
// in share/calcora, computes and saves and retrieves a worksheet there. And
// the set-up before it: tools/install-deps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace clc {
namespace {

namespace fs = std::filesystem;
using test::output_of;

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string log = output_of(std::string(CLC_CMAKE) + " --install " CLC_BUILD_DIR " --prefix " +
                                          prefix.path().string() + " 2>&1");
        ASSERT_TRUE(fs::exists(prefix / "bin/clc-batch")) << log;
    }

    std::string batch(const std::string& keys) {
        return output_of("cd " + work.path().string() + " && " + (prefix / "bin/clc-batch").string() + " --keys '" +
                         keys + "' --dump 2>&1");
    }

    test::TempDir prefix;
    test::TempDir work;
};

TEST_F(Installed, LaysOutProgramsDataManualPagesAndReadme) {
    for (const char* file : {"bin/clc", "bin/clc-batch", "bin/sysquery", "bin/clc-convert", "share/calcora/TD.DRV",
                             "share/calcora/KB.DRV", "share/calcora/PR.DRV", "share/calcora/GD.DRV",
                             "share/calcora/CLC.CNF", "share/calcora/CLC.HLP", "share/man/man1/clc.1",
                             "share/man/man1/clc-batch.1",
                             "share/man/man1/sysquery.1", "share/man/man1/clc-convert.1", "share/doc/calcora/README.md",
                             "bin/pic2svg", "share/man/man1/pic2svg.1", "share/calcora/graphics/terminal/GD.DRV",
                             "share/calcora/graphics/png/GD.DRV", "share/calcora/graphics/none/GD.DRV"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
}

// Started with no terminal, clc fails as a driver load does and says why
// on standard error.
TEST_F(Installed, TerminalProgramWithoutATerminalSaysWhy) {
    const std::string out = output_of("cd " + work.path().string() + " && " + (prefix / "bin/clc").string() +
                                      " </dev/null 2>&1; echo status $?");
    EXPECT_EQ(out,
              "clc: standard input and output must be a terminal (clc-batch runs key scripts without one)\n"
              "Error loading driver\nstatus 1\n");
}

TEST_F(Installed, BatchRunsInAnEmptyFolder) {
    const std::string out = batch("{SNAP}x+A2*2~{DOWN}21~/FSbudget~/WEY{SNAP}/FRbudget~");
    EXPECT_NE(out.find("Calcora"), std::string::npos) << "no sign-on box:\n" << out;
    EXPECT_EQ(out.find("Missing or illegal configuration file"), std::string::npos) << out;
    EXPECT_EQ(out.find("Error loading driver"), std::string::npos) << out;
    EXPECT_NE(out.find("READY"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(work / "BUDGET.WKS"));
    const size_t erased = out.find("--- SNAP 2");
    ASSERT_NE(erased, std::string::npos) << out;
    EXPECT_NE(out.find("\n1\n", erased), std::string::npos) << "the worksheet was not erased:\n" << out;
    // Retrieved after the erase: the formula and its value, 42.
    EXPECT_NE(out.find("A1 formula FF 4045000000000000 "), std::string::npos) << out;
    EXPECT_NE(out.find("A2 integer FF 21"), std::string::npos) << out;
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1) << "more than the worksheet written";
}

// The Debian package: the same layout under /usr, and the libraries the
// programs need as its dependencies.
TEST(DebianPackage, InstallsTheLayoutUnderUsrAndDependsOnItsLibraries) {
    if (std::system("dpkg-deb --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "dpkg-deb is not installed";
    test::TempDir out, root, work;
    const std::string log =
        output_of(std::string(CLC_CPACK) + " -G DEB -B " + out.path().string() + " --config " CLC_BUILD_DIR "/CPackConfig.cmake 2>&1");
    fs::path deb;
    for (const fs::directory_entry& e : fs::directory_iterator(out.path()))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << log;
    const std::string depends = output_of("dpkg-deb -f " + deb.string() + " Depends");
    for (const char* library : {"libc6", "libstdc++6", "libncursesw6", "libpng16-16"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
    output_of("dpkg-deb -x " + deb.string() + " " + root.path().string());
    const std::string run = output_of("cd " + work.path().string() + " && " + (root / "usr/bin/clc-batch").string() +
                                      " --keys 'x+1+2~' --dump 2>&1");
    EXPECT_NE(run.find("READY"), std::string::npos) << run;
    EXPECT_EQ(run.find("Missing or illegal configuration file"), std::string::npos) << run;
    EXPECT_NE(run.find("A1 formula FF 4008000000000000"), std::string::npos) << run;
    for (const char* file : {"usr/share/man/man1/clc.1", "usr/bin/clc-convert", "usr/bin/pic2svg", "usr/bin/sysquery",
                             "usr/share/calcora/CLC.HLP", "usr/share/calcora/graphics/png/GD.DRV",
                             "usr/share/doc/calcora/README.md"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
}

// The README's set-up: tools/install-deps asks apt-get for exactly the
// packages that are missing (here a stand-in dpkg-query and apt-get say
// which), and those are the packages of the README's dependency table.
TEST(InstallDeps, InstallsWhatIsMissingOfTheReadmesPackages) {
    test::TempDir bin;
    const std::string log = (bin / "log").string();
    bin.write("dpkg-query",
              "#!/bin/sh\ncase \"$*\" in *tmux*|*libpng-dev*) exit 1;; esac\nprintf 'install ok installed'\n");
    bin.write("apt-get", "#!/bin/sh\necho \"$*\" >>" + log + "\n");
    bin.write("sudo", "#!/bin/sh\nexec \"$@\"\n");
    for (const char* program : {"dpkg-query", "apt-get", "sudo"}) fs::permissions(bin / program, fs::perms::owner_all);
    const std::string run =
        "PATH=" + bin.path().string() + ":$PATH " CLC_SOURCE_DIR "/tools/install-deps 2>&1; echo status $?";
    EXPECT_EQ(output_of(run), "install-deps: installing libpng-dev tmux\nstatus 0\n");
    EXPECT_EQ(bin.read("log"), "update -q\ninstall -y -q --no-install-recommends libpng-dev tmux\n");

    // Every package the script knows, as dpkg-query is asked about them.
    bin.write("dpkg-query", "#!/bin/sh\necho \"$3\" >>" + (bin / "asked").string() + "\nexit 1\n");
    output_of(run);
    const std::string asked = bin.read("asked");
    std::ifstream readme(CLC_SOURCE_DIR "/README.md");
    std::string line, listed;
    while (std::getline(readme, line) && line != "| package | what for |") {}
    std::getline(readme, line);   // the table's rule
    while (std::getline(readme, line) && line.starts_with("| ")) {
        std::istringstream names(line.substr(2, line.find(" |") - 2));
        for (std::string name; std::getline(names >> std::ws, name, ',');) listed += name + "\n";
    }
    EXPECT_EQ(asked, listed);
}

}  // namespace
}  // namespace clc
