/*
 * Asks yes/no questions on one screen row, clearing and redrawing that row on each pass, so a
 * refused answer is wiped before the next try.
 */
#include "projects/questions.h"

#include <string>

#include "refdata/answer_text.h"
#include "screen/screen_services.h"

void ClearQuestionRow(Program& p, int row) {
  SetColour(p, Colour::kYellow, Colour::kBlack);
  ShowCentred(p, std::string(62, ' '), "", row);
}

char AskYesNo(Program& p, std::string_view question, int row, int column, int length,
              bool firstCharacter) {
  for (;;) {
    ClearQuestionRow(p, row);
    ShowCentred(p, question, "", row);
    std::string answer;
    FieldInput(p, Colour::kYellow, Colour::kBlack, row, column, length, answer);
    std::string a = UpperTrimmed(p.screen.fieldResult);
    // With firstCharacter, "yes" is cut to "Y" and accepted; without it "YES" matches neither
    // letter and the question is asked again, as after an empty answer.
    if (firstCharacter && !a.empty()) a.resize(1);
    if (a == "Y" || a == "N") return a[0];
  }
}
