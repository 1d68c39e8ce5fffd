// The financial and date @functions. Each works on the number stack: its
// arguments are on top with the left argument deepest, range arguments as
// range items, and it replaces them by one result. Every failure gives ERR.
#pragma once

#include "number/dates.h"
#include "sheet/cell_ref.h"

namespace clc {

// Pushes a cell's value as operands see it: the evaluator's cell_value.
using PushCellValue = void (*)(CellRef cell);

void fn_pmt();   // (principal, rate, term)
void fn_pv();    // (payment, rate, term)
void fn_fv();    // (payment, rate, term)
// (rate, range); range words relative to origin, the cell being evaluated.
void fn_npv(CellRef origin, PushCellValue cell_value);
// (guess, range)
void fn_irr(CellRef origin, PushCellValue cell_value);

void fn_date();  // (year since 1900, month, day)
void fn_today();
void fn_day();   // (serial)
void fn_month();
void fn_year();

// Where @TODAY gets the date, year counted from 1900. The host installs the
// real clock at start-up and tests a fixed one; with none, @TODAY is ERR.
using TodayClock = CalendarDate (*)();
void set_today_clock(TodayClock clock);

}  // namespace clc
