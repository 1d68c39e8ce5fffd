// Drawing a graph from its settings and the worksheet's cells.
#pragma once
#include "sheet/worksheet_settings.h"
#include "graph/graph_output.h"

namespace clc {

// Draws the graph into out; range colours are set when in_file or when the
// graph is set to Color. False when there are too few data to draw it (the
// caller beeps); what was drawn before that stays.
bool draw_graph_to(GraphOutput& out, const GraphGeometry& geometry, const GraphRecord& graph, bool in_file);

}  // namespace clc
