// The Graph menu end to end: keys in, settings out.
#include "graph_fixture.h"
#include "drivers/screen_model.h"
#include "sheet/name_list.h"

namespace clc::test {
namespace {

using GraphMenuTest = GraphTest;

TEST_F(GraphMenuTest, SettingsFromTheMenus) {
    // Options stays open after an entry, so the two Qs at the end leave it and then the Graph
    // menu, which puts the program back in READY.
    keys("/GTB" "AA1.A3~" "OLAEast~" "OTFSales~" "OC" "Q" "Q");
    EXPECT_EQ(graph_type(graph()), GraphType::Bar);
    // Columns and rows count from 0, so A1.A3 is column 0, rows 0 to 2.
    EXPECT_EQ(graph_range(graph(), data_range_index(0)), range_of(0, 0, 2));
    EXPECT_EQ(legend_text(graph(), 0), "East");
    EXPECT_EQ(title_text(graph(), Title::First), "Sales");
    EXPECT_TRUE(graph_in_colour(graph()));   // Color stays in the Options menu, Quit leaves it
}

TEST_F(GraphMenuTest, ResetAForgetsItsDataLabels) {
    // The A after B1.B3 answers the choice that follows a label range. QQ then leaves Data-Labels
    // and Options, RA resets range A, and the last QQ leaves Reset and Graph.
    keys("/GAA1.A3~ODAB1.B3~AQQRAQQ");
    EXPECT_FALSE(graph_range(graph(), data_range_index(0)).is_set());
    EXPECT_FALSE(graph_range(graph(), label_range_index(0)).is_set());
}

TEST_F(GraphMenuTest, NamedGraphsReplaceEveryField) {
    keys("/GTPOSSS7~QNCPIE~Q");
    ASSERT_FALSE(g_named_graphs.is_empty());
    EXPECT_EQ(g_named_graphs.first, g_named_graphs.last);
    EXPECT_STREQ(entry_name(g_named_graphs.first), "PIE");
    keys("/GRGQ");
    // The reset has to be seen to work first: with the factor back at 1, the 7 expected below can
    // come from the named graph alone.
    EXPECT_EQ(skip_factor(graph()), 1);
    // The name was created as PIE, so this also shows that lower case finds it.
    keys("/GNUpie~Q");
    EXPECT_EQ(graph_type(graph()), GraphType::Pie);
    EXPECT_EQ(skip_factor(graph()), 7);
    // A name not there is an error.
    EXPECT_EQ(keys("/GNDnone~{ESC}").errors, 1);
    // The name prompts offer the named graphs on the third line.
    keys("/GNU");
    EXPECT_EQ(screen_row_text(g_screen, 2), "PIE");
}

TEST_F(GraphMenuTest, EachItemLandsInItsMenu) {
    const std::string graph_menu = "Type  X  A  B  C  D  E  F  Reset  View  Save  Options  Name  Quit";
    const std::string options = "Legend  Format  Titles  Grid  Scale  Color  B&W  Data-Labels  Quit";
    const std::string scale = "Automatic  Manual  Lower  Upper  Format  Quit";
    const struct {
        const char* keys;
        std::string menu;
    } cases[] = {
        {"/GTB", graph_menu},
        {"/GXA1~", graph_menu},
        {"/GRQ", graph_menu},
        {"/GNCg~", graph_menu},
        {"/GRA", "Graph  X  A  B  C  D  E  F  Quit"},
        {"/GOLAEast~", options},
        {"/GOTFSales~", options},
        {"/GOGB", options},
        {"/GOSS3~", options},
        {"/GOSYQ", options},
        {"/GOC", options},
        {"/GOFGL", "Graph  A  B  C  D  E  F  Quit"},
        {"/GODAA1~C", "A  B  C  D  E  F  Quit"},
        {"/GOSYM", scale},
        {"/GOSYL5~", scale},
    };
    for (const auto& c : cases) {
        // A case ends with its menu still open. Without a new start, the next case's "/" would go
        // to that menu instead of opening the main one.
        session.start();
        keys(c.keys);
        EXPECT_EQ(screen_row_text(g_screen, 1), c.menu) << c.keys;
    }
}

TEST_F(GraphMenuTest, SkipFactorOutsideItsLimitsIsRefused) {
    // 5 is a valid factor set beforehand, so that a refused entry has a value to leave unchanged.
    keys("/GOSS5~QQ");
    for (const char* typed : {"0", "2049"}) {
        keys("/GOSS" + std::string(typed) + "~");
        EXPECT_EQ(screen_row_text(g_screen, 24), "Skip factor out of limits") << typed;
        // The ESCs back out of the message, the prompt and the menus, because the next pass begins
        // with "/" again.
        keys("{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}");
        EXPECT_EQ(skip_factor(graph()), 5) << typed;
    }
}

TEST_F(GraphMenuTest, RangesOfTheGraphAndNamedGraphsMoveWithInsertedRows) {
    keys("/GAA1.A3~XB2.B4~NCG1~Q");
    // The cell pointer is still on A1, so the stored rows go up by one: A1.A3, rows 0 to 2,
    // becomes 1 to 3, and B2.B4 becomes 2 to 4.
    keys("/WIR~");   // a row above row 1
    EXPECT_EQ(graph_range(graph(), data_range_index(0)), range_of(0, 1, 3));
    EXPECT_EQ(graph_range(graph(), kXRange), range_of(1, 2, 4));
    // Clears the current graph, so that the range checked at the end has to come from G1. It shows
    // that the insertion adjusted the stored copy as well.
    keys("/GRGQQ");
    keys("/GNUg1~Q");
    EXPECT_EQ(graph_range(graph(), data_range_index(0)), range_of(0, 1, 3));
}

}  // namespace
}  // namespace clc::test
