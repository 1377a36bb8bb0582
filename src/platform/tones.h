// The tone notation of the program's tunes and chirps, parsed into notes: T tempo (quarter
// notes per minute, 32-255, default 120), O octave (0-6, default 4; octave 3 begins at middle
// C), L default length (1 whole to 64 sixty-fourth, default 4), the notes A to G with "#" or "+"
// (sharp) or "-" (flat) and an optional length, dots lengthening a note by half, "<" and ">"
// one octave down or up, N0-N84 a note by number (0 a rest), P a pause of a length, and the
// music modes MF MB MN ML MS (accepted and ignored). Letters may be of either case; blanks
// are ignored anywhere. Characters the notation does not know are skipped.
#pragma once
#include <string_view>
#include <vector>

struct Tone {
  double frequencyHz = 0;  // 0 for a pause
  double seconds = 0;
};

std::vector<Tone> ParseNotes(std::string_view notes);

// True when the string holds at least one sounding note (a pause alone does not sound).
bool HasSoundingNote(std::string_view notes);
