// GOTO: the cell pointer jumps to a cell; if that cell is outside the
// scrolling area it becomes the top-left scrolling cell.
#pragma once

namespace clc {

void goto_command();

}  // namespace clc
