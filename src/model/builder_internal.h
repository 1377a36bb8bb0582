// Helpers shared by the builder's item placements: the listing cursor, the prompt area and
// the questions asked there.
#pragma once
#include <string>
#include <string_view>

#include "program.h"

namespace builder {

// The listing line under the cursor.
int Line(Program& p);
// The line under the cursor in the normal listing colours, and highlighted.
void ShowNormal(Program& p);
void ShowHighlighted(Program& p);
// Moves the cursor one listing line down (the listing pages when the line is shown) or up.
void NextLine(Program& p);
void PreviousLine(Program& p);
// A message in the prompt area, yellow on black.
void Say(Program& p, int row, int col, std::string_view text);
// Reads a number at (row, col), empty by default; text that is no number counts as 0. A
// number that no single can hold is refused and the field is asked again.
double AskFiniteNumber(Program& p, int row, int col, int length);
// Reads an answer at (row, col) until its trimmed, upper-cased text is Y or N.
char AskYesNo(Program& p, int row, int col, int length);
// Reads an answer at (row, col) until its first character, upper-cased, is one of `letters`.
char AskFirstLetter(Program& p, int row, int col, int length, std::string_view letters);
// The trimmed, upper-cased field result.
std::string Answer(Program& p);
// Writes the current buffer at the record-in-buffer number.
void WriteCurrent(Program& p);
// The trimmed nominal size of a segment.
std::string SizeText(const SegmentRecord& seg);
// The values of a point that are entered afresh: flow, temperature, specific gravity,
// viscosity and vapour pressure become 0 and the nominal size blanks.
void ClearPointValues(SegmentRecord& s);
// Empties the pending item.
void ClearPending(Program& p);
// Clears listing line `line` of a refused item (30 zero bytes and 6 blanks). The direction
// shown in its Dir column stays, for it belongs to the turn before the line; so does its node
// column when `keepNode` (the line is the first of a segment that the item did not open).
void ClearRefusedLine(Program& p, int line, bool keepNode);

void PlaceElbow(Program& p);
void PlaceNode(Program& p);
void PlaceReducer(Program& p);
void PlaceIncreaser(Program& p);
void PlaceSpecChange(Program& p);
// The pipe specification chosen anew on its own screen: the work screen is saved, the
// specification in force is set to none, SelectSpec runs and the work screen comes back.
void ChooseOtherSpec(Program& p);
// "This is the first BRANCH" or "This is the last BRANCH" with "in this system".
void SayBranchListEnd(Program& p, bool first);
// The name of component `key` as the listing shows it when it is not typed (20 characters).
std::string ComponentListingName(Program& p, int key);
// No sub-branch leaves the first node of the system, at the suction source.
inline constexpr const char* kNoForkAtStart1 = "No SUB-BRANCH can leave the";
inline constexpr const char* kNoForkAtStart2 = "first node of the system.";
// Refuses a placing with the message of a listing or branch limit.
void RefuseLimit(Program& p, std::string_view line1, std::string_view line2);
// The lower-case item form of the current direction ("ne" for "NE  ").
std::string DirectionItem(Program& p);

}  // namespace builder
