// Undo (F4) and redo (F3) while building, on the engineer's sessions run in the program: after
// every point of a session where the builder waits for the next item, one more item and its
// undo give the working files and the screen of that point byte for byte; undo then redo gives
// the item back; a new item after an undo leaves nothing to redo; and a hundred and more undos,
// then as many redos, give the model back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/main_flow.h"
#include "frame_test_support.h"
#include "model/model_ops.h"

namespace {

// The keys of a session of tests/e2e/sessions up to its F9 (the building part).
std::string BuildingKeys(const std::string& session) {
  std::ifstream in(std::string(TORVEX_SOURCE_DIR) + "/tests/e2e/sessions/" + session);
  std::stringstream text;
  text << in.rdbuf();
  const std::string keys = text.str();
  const size_t f9 = keys.find("\n# F9");
  EXPECT_NE(f9, std::string::npos) << session;
  return keys.substr(0, f9 + 1);
}

std::vector<KeyPress> Keys(const std::string& script) {
  std::vector<KeyPress> keys;
  KeyScriptError error;
  EXPECT_TRUE(ParseKeyScript(script, keys, error)) << error.message;
  return keys;
}

// The headless console that notes the keys the builder waits for at the end of the model: the
// cursor on column 11 of the empty line after the last item.
struct RestPointConsole : HeadlessConsole {
  using HeadlessConsole::HeadlessConsole;
  Program* program = nullptr;
  std::vector<size_t> restPoints;  // numbers of the keys read there (0-based)
  KeyPress WaitKey() override {
    SystemModel& m = program->model;
    const int line = CurrentListingLine(m);
    if (IsOpen(m.segmentFile) && !program->builder.editFlag && line >= 1 &&
        line <= kMaxListingLines && ListingLineEmpty(m, line) && screen.cursorVisible &&
        screen.row == m.listingRow && screen.col == 11) {
      restPoints.push_back(nextKey);
    }
    return HeadlessConsole::WaitKey();
  }
};

// What a run left: the working files and the screen.
struct Outcome {
  std::vector<std::string> files;
  TextScreen screen;
  std::vector<size_t> restPoints;
  bool operator==(const Outcome& o) const {
    for (size_t i = 0; i < screen.cells.size(); ++i) {
      const Cell &a = screen.cells[i], &b = o.screen.cells[i];
      if (a.ch != b.ch || a.attr != b.attr) return false;
    }
    return files == o.files && screen.row == o.screen.row && screen.col == o.screen.col &&
           screen.cursorVisible == o.screen.cursorVisible;
  }
};

// Runs the program in the workspace on `keys` until they run out.
Outcome RunOn(const TempWorkspace& ws, const std::vector<KeyPress>& keys) {
  RestPointConsole console(keys);
  console.printer.path = "TORVEX.PRN";
  auto p = std::make_unique<Program>();
  p->console = &console;
  console.program = p.get();
  try {
    RunTorvex(*p);
    ADD_FAILURE() << "the run returned";
  } catch (const KeysExhausted&) {
  } catch (const ProgramEnd&) {
    ADD_FAILURE() << "the run ended";
  }
  CloseRecordFile(p->model.segmentFile);
  CloseRecordFile(p->model.branchFile);
  ClosePrinter(console.printer);
  Outcome out;
  for (const char* name : {"NEWPUMP.Rec", "NEWPUMP.BRN", "NEWPUMP.DAT", "NEWPUMP.DB"}) {
    out.files.push_back(ws.Exists(name) ? ws.Get(name) : "(none)");
  }
  out.screen = console.screen;
  out.restPoints = console.restPoints;
  return out;
}

std::vector<KeyPress> Joined(std::vector<KeyPress> a, const std::string& more) {
  for (const KeyPress& k : Keys(more)) a.push_back(k);
  return a;
}

class Undo : public ::testing::TestWithParam<const char*> {};

TEST_P(Undo, OneMoreItemUndoneAtEveryPointGivesThatPointBack) {
  TempWorkspace ws;
  const std::vector<KeyPress> session = Keys(BuildingKeys(GetParam()));
  const Outcome whole = RunOn(ws, session);
  ASSERT_GT(whole.restPoints.size(), 5u);
  for (size_t at : whole.restPoints) {
    SCOPED_TRACE("after key " + std::to_string(at));
    const std::vector<KeyPress> prefix(session.begin(), session.begin() + static_cast<long>(at));
    const Outcome before = RunOn(ws, prefix);
    const Outcome placed = RunOn(ws, Joined(prefix, "7<Enter>"));
    ASSERT_NE(placed.files, before.files);
    EXPECT_TRUE(RunOn(ws, Joined(prefix, "7<Enter><F4>")) == before);
    EXPECT_TRUE(RunOn(ws, Joined(prefix, "7<Enter><F4><F3>")) == placed);
    // A new item after an undo: the undone one cannot come back.
    EXPECT_TRUE(RunOn(ws, Joined(prefix, "7<Enter><F4>8<Enter><F3>")) ==
                RunOn(ws, Joined(prefix, "8<Enter>")));
  }
}

TEST_P(Undo, AHundredUndosAndAHundredRedosGiveTheModelBack) {
  TempWorkspace ws;
  const std::vector<KeyPress> session = Keys(BuildingKeys(GetParam()));
  const Outcome whole = RunOn(ws, session);
  const std::vector<KeyPress> start(session.begin(),
                                    session.begin() + static_cast<long>(whole.restPoints.front()));
  const Outcome first = RunOn(ws, start);
  EXPECT_EQ(RunOn(ws, Joined(session, "<F4*100>")).files, first.files);
  EXPECT_TRUE(RunOn(ws, Joined(session, "<F4*100><F3*100>")) == whole);
}

// The segment data entered again with F10 on the built model (the size of segment 5 from 6 to 8
// inch), taken back and put back.
TEST(UndoSteps, AnEditOfTheSegmentDataIsTakenBackAndPutBack) {
  TempWorkspace ws;
  const std::vector<KeyPress> built =
      Joined(Keys(BuildingKeys("one_branch_water.keys")), "<Down*8>");
  const std::string edit = "<F10>y<Enter>n<Enter>n<Enter>500<Enter>60<Enter>8<Enter>30<Enter><Enter><Enter>";
  const Outcome before = RunOn(ws, built);
  const Outcome edited = RunOn(ws, Joined(built, edit));
  ASSERT_NE(edited.files, before.files);
  EXPECT_TRUE(RunOn(ws, Joined(built, edit + "<F4>")) == before);
  EXPECT_TRUE(RunOn(ws, Joined(built, edit + "<F4><F3>")) == edited);
}

// F2 between an item and its undo: the sound stays switched and the key bar says so.
TEST(UndoSteps, TheSoundSwitchedMeanwhileStaysSwitched) {
  TempWorkspace ws;
  const std::string start = BuildingKeys("one_branch_water.keys");
  const std::vector<KeyPress> toTheBuilder = Keys(start.substr(0, start.find("# Segment 1")));
  const Outcome switched = RunOn(ws, Joined(toTheBuilder, "<F2>"));
  EXPECT_TRUE(RunOn(ws, Joined(toTheBuilder, "7<Enter><F2><F4>")) == switched);
}

TEST_P(Undo, AnUndoAndARedoAtEveryPointLeaveTheSessionAsItWas) {
  TempWorkspace ws;
  const std::vector<KeyPress> session = Keys(BuildingKeys(GetParam()));
  const Outcome whole = RunOn(ws, session);
  const std::vector<KeyPress> undoRedo = Keys("<F4><F3>");
  std::vector<KeyPress> keys;
  size_t next = 0;
  for (size_t i = 0; i < session.size(); ++i) {
    if (next < whole.restPoints.size() && whole.restPoints[next] == i) {
      keys.insert(keys.end(), undoRedo.begin(), undoRedo.end());
      ++next;
    }
    keys.push_back(session[i]);
  }
  EXPECT_TRUE(RunOn(ws, keys) == whole);
}

INSTANTIATE_TEST_SUITE_P(Sessions, Undo,
                         ::testing::Values("one_branch_water.keys", "four_branch_tree.keys",
                                           "paper_stock.keys"));

TEST(UndoSteps, MoreThanAHundredItemsAreTakenBackAndPutBack) {
  TempWorkspace ws;
  const std::string start = BuildingKeys("one_branch_water.keys");
  const std::vector<KeyPress> toTheBuilder =
      Keys(start.substr(0, start.find("# Segment 1")));
  std::string items;
  for (int i = 1; i <= 120; ++i) items += std::to_string(i % 9 + 1) + "<Enter>";
  const Outcome empty = RunOn(ws, toTheBuilder);
  const Outcome built = RunOn(ws, Joined(toTheBuilder, items));
  EXPECT_TRUE(RunOn(ws, Joined(toTheBuilder, items + "<F4*120>")) == empty);
  EXPECT_TRUE(RunOn(ws, Joined(toTheBuilder, items + "<F4*120><F3*120>")) == built);
  // Nothing more to take back: the key only beeps.
  EXPECT_TRUE(RunOn(ws, Joined(toTheBuilder, items + "<F4*125>")) == empty);
}

}  // namespace
