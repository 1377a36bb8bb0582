// Helpers shared by the selection windows and the data panel of this module: trimmed and
// upper-cased answers, fields read again after a cancelled exit, and the size table form.
#pragma once
#include <string>
#include <string_view>

#include "program.h"
#include "refdata/answer_text.h"

// FieldInput, read again while the entry ends in a cancelled exit (Esc and "N"), so that the
// caller always gets an answer. Returns the entered text (the field result).
std::string AskField(Program& p, int fg, int bg, int row, int column, int length,
                     std::string& value);

// The sizes of the specification in force on the blank size table form, in two columns, with
// the specification's name on row 2.
void ShowSizeTable(Program& p);

// Panel label entries 1 and 6 for a liquid ("Liquid", "Viscosity") or a stock ("Stock",
// "Consistency").
void SetLiquidLabels(Program& p);
void SetStockLabels(Program& p);
