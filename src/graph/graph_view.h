// Viewing the current graph on the graphics display (View, Name Use and the
// GRAPH key).
#pragma once

namespace clc {

// Without graphics: a beep. On the shared screen the graph stays until a key
// is pressed, then the worksheet is drawn again; a separate display keeps it.
void view_graph();

}  // namespace clc
