// The built-in backends: those a driver file can name, and the harness's.
#pragma once
#include "drivers/driver_ops.h"

namespace clc {

extern const TextDisplayOps kTerminalDisplay;   // "terminal"
extern const KeyboardOps kTerminalKeyboard;     // "terminal"
extern const TextDisplayOps kHarnessDisplay;    // the virtual screen, in place of "terminal"
extern const KeyboardOps kHarnessKeyboard;      // the scripted keyboard, in place of "terminal"
extern const PrinterOps kFilePrinter;           // "file": PRINTER.OUT
extern const PrinterOps kSpoolerPrinter;        // "spooler": lp or lpr
extern const GraphicsOps kNoGraphics;           // "none": graphics unavailable
extern const GraphicsOps kTerminalGraphics;     // "terminal": the graph over the text screen
extern const GraphicsOps kHarnessGraphics;      // the graph on the virtual screen, in place of "terminal"
extern const GraphicsOps kPngGraphics;          // "png": GRAPH.PNG in the start folder

}  // namespace clc
