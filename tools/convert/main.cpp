// clc-convert: worksheet files to and from CSV (see convert.h).
#include <iostream>

#include "convert/convert.h"

int main(int argc, char** argv) { return clc::convert::run_convert({argv + 1, argv + argc}, std::cerr); }
