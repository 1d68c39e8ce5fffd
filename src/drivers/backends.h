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

}  // namespace clc
