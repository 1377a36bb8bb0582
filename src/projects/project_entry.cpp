#include "projects/project_entry.h"

#include "base/files.h"
#include "frame/traps.h"
#include "model/records.h"
#include "projects/pump_files.h"
#include "projects/questions.h"
#include "refdata/answer_text.h"
#include "screen/screen_services.h"

namespace {

constexpr int kFieldColumn = 36;

// The current value of a text field as the field editor starts from it.
template <size_t N>
std::string Current(const TextField<N>& field) {
  return TrimmedText(field);
}

// The text the field editor ended with; an empty result (the engineer stayed after Esc)
// keeps the value the field started from.
std::string Entered(const Program& p, const std::string& value) {
  return p.screen.fieldResult.empty() ? value : p.screen.fieldResult;
}

// Edits one text field of the pump record at `row` and shows the stored value again.
template <size_t N>
void EditTextField(Program& p, int row, TextField<N>& field) {
  std::string value = Current(field);
  FieldInput(p, Colour::kWhite, Colour::kBlue, row, kFieldColumn, static_cast<int>(N), value);
  AssignText(field, Entered(p, value));
  ShowField(p, Colour::kWhite, Colour::kRed, row, kFieldColumn, static_cast<int>(N),
            Current(field));
}

void EditProjectNumber(Program& p) {
  PumpRecord& pump = p.model.pump;
  for (;;) {
    std::string value = Current(pump.projectNo);
    FieldInput(p, Colour::kWhite, Colour::kBlue, 10, kFieldColumn, 8, value);
    std::string cleaned = CleanFileName(Entered(p, value));
    if (cleaned.empty()) continue;  // no usable directory name: asked again
    AssignText(pump.projectNo, cleaned);
    break;
  }
  p.projects.projectDirectory = ProjectDirectoryFor(p, p.config.projectPath);
  ShowField(p, Colour::kWhite, Colour::kRed, 10, kFieldColumn, 8, Current(pump.projectNo));
}

void EditPumpNumber(Program& p) {
  std::string number;
  for (;;) {
    std::string value = p.projects.lastPumpEntry;
    FieldInput(p, Colour::kWhite, Colour::kBlue, 14, kFieldColumn, 8, value);
    std::string entry = UpperCase(Entered(p, value));
    if (Trimmed(entry).empty()) continue;
    number = CleanFileName(entry);
    if (IsUsablePumpNumber(number)) break;
  }
  p.projects.lastPumpEntry = number;
  p.projects.currentPumpNo = number;
  ShowField(p, Colour::kWhite, Colour::kRed, 14, kFieldColumn, 8, number);
}

bool Confirmed(Program& p) {
  char answer = AskYesNo(p, "Is the above correct (Y/N)?", 21, 55, 3);
  ClearQuestionRow(p, 21);
  return answer == 'Y';
}

}  // namespace

void ProjectDataEntry(Program& p) {
  ScreenState& s = p.screen;
  PumpRecord& pump = p.model.pump;
  s.screenTitles[0] = "P R O J E C T    D A T A";
  s.screenTitles[9] = "";
  DrawFrame(p, 0, 9, 3, 22, 65);
  SetColour(p, Colour::kWhite, Colour::kRed);
  PrintAt(p, 8, 12, "User's Name          : ");
  PrintAt(p, 10, 12, "Project No. (8 Char.): ");
  PrintAt(p, 12, 12, "Project Name         : ");
  PrintAt(p, 14, 12, "Pump No. (8 Char.)   : ");
  PrintAt(p, 16, 12, "Pumping From         : ");
  PrintAt(p, 18, 12, "Pumping To           : ");

  do {
    EditTextField(p, 8, pump.userName);
    EditProjectNumber(p);

    // A project that is new gets its directory and PJNAME.DB with the name held now (the
    // project trap makes them), so the name is read back in any case. A name never entered
    // is written as blanks, not as zero bytes.
    if (FieldText(pump.projectName) == std::string(pump.projectName.size(), '\0')) {
      AssignText(pump.projectName, "");
    }
    const std::string dir = p.projects.projectDirectory;
    EnsureProjectRoot(p);
    RunTrapped(p, Trap::kProject, [&] { AssignText(pump.projectName, ReadProjectName(dir)); });

    EditTextField(p, 12, pump.projectName);
    RunTrapped(p, Trap::kProject,
               [&] { WriteWholeFile(ProjectNameFile(dir), ProjectNameLine(p)); });

    EditPumpNumber(p);
    EditTextField(p, 16, pump.pumpingFrom);
    EditTextField(p, 18, pump.pumpingTo);
  } while (!Confirmed(p));
}
