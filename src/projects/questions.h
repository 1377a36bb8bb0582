// The questions the project data form, the save and the backup ask on a row of their own:
// the row cleared, the question shown centred in yellow on black, and an answer edited there
// until it is Y or N.
#pragma once
#include <string_view>

#include "program.h"

// Clears the question row: 62 blanks centred in yellow on black.
void ClearQuestionRow(Program& p, int row);

// Asks `question` centred on `row` with an answer of up to `length` characters at `column`,
// in yellow on black, as often as the answer, trimmed and upper-cased, is not "Y" or "N"
// (with `firstCharacter`, as often as its first character is neither). Returns 'Y' or 'N'.
char AskYesNo(Program& p, std::string_view question, int row, int column, int length,
              bool firstCharacter = false);
