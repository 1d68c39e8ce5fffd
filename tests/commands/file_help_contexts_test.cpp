/*
 * Stops the File menu at one step after another and reads the help context that the run leaves in
 * g_program.
 */
#include "file_command_fixture.h"
#include "frame/program_state.h"

namespace clc::testing {
namespace {

using FileHelpContextsTest = FileCommandTest;

TEST_F(FileHelpContextsTest, EachStepSetsItsHelpContext) {
    // A.WKS has to exist: saving or extracting to it then stops at the Cancel / Replace menu,
    // context 0x84, while the unused name b goes on to the range prompt, 0x3D.
    type("1~/FSa~");
    struct Step {
        const char* keys;
        uint16_t help;
    };
    const Step steps[] = {
        {"/F", 51},        {"/FR", 0x3E},       {"/FS", 0x41},        {"/FSa~", 0x84},
        {"/FC", 0x34},     {"/FCC", 0x35},      {"/FCCN", 0x35},      {"/FCCE", 0x35},
        {"/FX", 0x3B},     {"/FXF", 0x3C},      {"/FXFb~", 0x3D},     {"/FXFa~A1~", 0x84},
        {"/FE", 0x38},     {"/FEW", 0x39},      {"/FEWa~", 0x3A},     {"/FL", 0x42},
        {"/FI", 0x3F},     {"/FIT", 0x40},      {"/FD", 0x37},
    };
    for (const Step& s : steps) {
        type(s.keys);
        EXPECT_EQ(g_program.help_context, s.help) << s.keys;
    }
}

}  // namespace
}  // namespace clc::testing
