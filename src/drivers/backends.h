// The built-in backends a driver file can name.
#pragma once
#include "drivers/driver_ops.h"

namespace clc {

extern const TextDisplayOps kTerminalDisplay;   // "terminal"
extern const KeyboardOps kTerminalKeyboard;     // "terminal"
extern const TextDisplayOps kHarnessDisplay;    // "harness": the virtual screen
extern const KeyboardOps kHarnessKeyboard;      // "harness": the scripted keyboard
extern const PrinterOps kFilePrinter;           // "file": PRINTER.OUT
extern const PrinterOps kSpoolerPrinter;        // "spooler": lp or lpr
extern const GraphicsOps kNoGraphics;           // "none": graphics unavailable

}  // namespace clc
