// Where the PROJECT DATA form and the questions of the save stand on the screen: each text at
// its row and column in its colours, and each field at its column with its length, in the
// colours of its editing and, afterwards, of its display.
#include <gtest/gtest.h>

#include "projects/project_entry.h"
#include "projects/save_pump.h"
#include "projects_test_support.h"

namespace {

uint8_t Attr(int fg, int bg) {
  return Attribute(fg, bg);
}

// The column at which a text shown centred (with the blank that follows it) begins.
int CentredColumn(const std::string& text) {
  return (81 - static_cast<int>(text.size()) - 1) / 2;
}

// Checks that `text` stands at (row, col) in the colours `attr`, every character of it.
void ExpectText(const TextScreen& s, int row, int col, const std::string& text, uint8_t attr) {
  EXPECT_EQ(ScreenChars(s, row, col, static_cast<int>(text.size())), text)
      << "row " << row << " column " << col;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_EQ(CellAt(s, row, col + i).attr, attr)
        << "\"" << text << "\" at row " << row << " column " << col + i;
  }
}

// A field being edited at (row, col) with `length` characters: its leading blank and first
// cell blinking, its other cells in the editing colours, and the cell after it in `after`.
void ExpectEditedField(const TextScreen& s, int row, int col, int length, int fg, int bg,
                       uint8_t after) {
  EXPECT_EQ(CellAt(s, row, col).attr, Attr(fg + 16, bg)) << "row " << row;
  EXPECT_EQ(CellAt(s, row, col + 1).attr, Attr(fg + 16, bg)) << "row " << row;
  for (int c = col + 2; c <= col + length; ++c) {
    EXPECT_EQ(CellAt(s, row, c).attr, Attr(fg, bg)) << "row " << row << " column " << c;
  }
  EXPECT_EQ(CellAt(s, row, col + length + 1).attr, after) << "row " << row << " past the field";
}

struct FormField {
  int row;
  int length;
  const char* label;
};

constexpr FormField kFields[] = {
    {8, 25, "User's Name          : "},  {10, 8, "Project No. (8 Char.): "},
    {12, 25, "Project Name         : "}, {14, 8, "Pump No. (8 Char.)   : "},
    {16, 33, "Pumping From         : "}, {18, 33, "Pumping To           : "},
};

}  // namespace

TEST(ProjectDataForm, LabelsFieldsAndConfirmationStandWhereTheyBelong) {
  Workspace ws;
  // One character for every field, so that the first key of field i is key 2 i.
  TestProgram t("a<Enter>1<Enter>b<Enter>c<Enter>d<Enter>e<Enter>Y<Enter>");
  ProjectDataEntry(t.p);
  const std::vector<TextScreen>& shots = t.console.shots;
  ASSERT_EQ(shots.size(), 14u);

  const TextScreen& first = shots[0];
  // The window of rows 3 to 22, columns 8 to 72, with its title.
  EXPECT_EQ(ScreenChars(first, 3, 8, 1), "\xC9");
  EXPECT_EQ(ScreenChars(first, 22, 72, 1), "\xBC");
  EXPECT_NE(ScreenRowUtf8(first, 4).find("P R O J E C T    D A T A"), std::string::npos);
  for (const FormField& f : kFields) ExpectText(first, f.row, 12, f.label, Attr(15, 4));

  const char* typed[] = {"a", "1", "b", "C", "d", "e"};
  for (size_t i = 0; i < std::size(kFields); ++i) {
    const FormField& f = kFields[i];
    // Edited in bright white on blue at column 36, with room for its length only.
    ExpectEditedField(shots[2 * i], f.row, 36, f.length, 15, 1, Attr(15, 4));
    // Shown again in bright white on red once entered.
    const TextScreen& after = shots[2 * i + 2];
    ExpectText(after, f.row, 36, " " + std::string(typed[i]) + std::string(f.length - 1, ' '),
               Attr(15, 4));
  }

  // The confirmation on row 21 in yellow on black, its answer of 3 characters at column 55.
  const TextScreen& question = shots[12];
  const std::string ask = "Is the above correct (Y/N)?";
  ExpectText(question, 21, CentredColumn(ask), ask, Attr(14, 0));
  ExpectEditedField(question, 21, 55, 3, 14, 0, CellAt(question, 21, 59).attr);
  EXPECT_EQ(CellAt(question, 21, 59).ch, ' ');
  // Row 21 is cleared again afterwards.
  EXPECT_EQ(ScreenChars(t.console.screen, 21, 10, 62), std::string(62, ' '));
}

TEST(SaveQuestions, OverwriteNewNumberSavedAndBackupStandWhereTheyBelong) {
  Workspace ws;
  WritePumpSet("projects/100/P1", 1, 1);
  // Overwrite: N; the new number P2; no backup.
  TestProgram t("N<Enter>P2<Enter>N<Enter>");
  SystemModel& m = t.p.model;
  BuildNewPump(t.p, 2, 1);
  SaveAndOfferBackup(t.p);
  // Keys: N, Enter (overwrite); P, 2, Enter (the new number); N, Enter (backup).
  const std::vector<TextScreen>& shots = t.console.shots;
  ASSERT_EQ(shots.size(), 7u);

  // The question is centred with its three closing blanks; its answer field covers them.
  const std::string overwrite = "File Already Exists - Overwrite (Y/N)?   ";
  ExpectText(shots[0], 21, CentredColumn(overwrite), overwrite.substr(0, 38), Attr(14, 0));
  ExpectEditedField(shots[0], 21, 57, 2, 14, 0, CellAt(shots[0], 21, 60).attr);

  const std::string number = "Enter a NEW PUMP NUMBER : ";
  ExpectText(shots[2], 21, CentredColumn(number), number, Attr(14, 0));
  ExpectEditedField(shots[2], 21, 57, 8, 0, 7, CellAt(shots[2], 21, 66).attr);

  const std::string backup = "BACKUP this PUMP to a Floppy (Y/N)?";
  ExpectText(shots[5], 21, CentredColumn(backup), backup, Attr(14, 0));
  ExpectEditedField(shots[5], 21, 57, 2, 14, 0, CellAt(shots[5], 21, 60).attr);

  // "Pump saved......" stands a second on row 21 between the save and the backup question.
  const std::string saved = "Pump saved......";
  const TextScreen* shown = nullptr;
  for (const TextScreen& pause : t.console.pauses) {
    if (ScreenChars(pause, 21, CentredColumn(saved), 16) == saved) shown = &pause;
  }
  ASSERT_NE(shown, nullptr);
  ExpectText(*shown, 21, CentredColumn(saved), saved, Attr(14, 0));
  // Afterwards the colours are bright white on red.
  EXPECT_EQ(t.console.screen.fg, 15);
  EXPECT_EQ(t.console.screen.bg, 4);
  EXPECT_EQ(t.p.projects.currentPumpNo, "P2");
  EXPECT_EQ(m.segmentFileName, "projects/100/P2.REC");
}
