#include "platform/tones.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

struct NoteReader {
  std::string_view text;
  size_t pos = 0;
};

void SkipBlanks(NoteReader& r) {
  while (r.pos < r.text.size() && (r.text[r.pos] == ' ' || r.text[r.pos] == '\t')) ++r.pos;
}

// The next character (upper-cased), blanks skipped; 0 at the end.
char Peek(NoteReader& r) {
  SkipBlanks(r);
  if (r.pos >= r.text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(r.text[r.pos])));
}

// A number when digits follow (blanks skipped); -1 when none do.
int ReadNumber(NoteReader& r) {
  SkipBlanks(r);
  if (r.pos >= r.text.size() || !std::isdigit(static_cast<unsigned char>(r.text[r.pos]))) return -1;
  int n = 0;
  for (;;) {
    if (r.pos < r.text.size() && std::isdigit(static_cast<unsigned char>(r.text[r.pos]))) {
      n = std::min(n * 10 + (r.text[r.pos] - '0'), 100000);
      ++r.pos;
    } else if (r.pos < r.text.size() && r.text[r.pos] == ' ') {
      // Blanks inside a number are ignored only when digits follow them.
      size_t p = r.pos;
      while (p < r.text.size() && r.text[p] == ' ') ++p;
      if (p < r.text.size() && std::isdigit(static_cast<unsigned char>(r.text[p]))) {
        r.pos = p;
      } else {
        break;
      }
    } else {
      break;
    }
  }
  return n;
}

// Dots after a note or pause: each one lengthens it by half.
double ReadDots(NoteReader& r) {
  double factor = 1.0;
  while (Peek(r) == '.') {
    ++r.pos;
    factor *= 1.5;
  }
  return factor;
}

// A note of length `length` (4 a quarter) at `tempo` quarter notes per minute.
double LengthSeconds(int length, int tempo) {
  return 240.0 / (static_cast<double>(tempo) * length);
}

// The frequency of a note by number, 1 = C of octave 0; A of octave 3 (number 46) is 440 Hz.
double NoteFrequency(int number) {
  return 440.0 * std::pow(2.0, (number - 46) / 12.0);
}

}  // namespace

std::vector<Tone> ParseNotes(std::string_view notes) {
  // Semitones of C D E F G A B above C, indexed by letter from A.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
  NoteReader r{notes};
  std::vector<Tone> out;
  int tempo = 120, octave = 4, length = 4;
  for (;;) {
    char c = Peek(r);
    if (c == 0) break;
    ++r.pos;
    if (c >= 'A' && c <= 'G') {
      int semitone = kSemitone[c - 'A'];
      char accidental = Peek(r);
      if (accidental == '#' || accidental == '+') {
        ++semitone;
        ++r.pos;
      } else if (accidental == '-') {
        --semitone;
        ++r.pos;
      }
      int n = ReadNumber(r);
      int noteLength = n >= 1 && n <= 64 ? n : length;
      double seconds = LengthSeconds(noteLength, tempo) * ReadDots(r);
      out.push_back({NoteFrequency(octave * 12 + semitone + 1), seconds});
    } else if (c == 'N') {
      int n = ReadNumber(r);
      double seconds = LengthSeconds(length, tempo) * ReadDots(r);
      if (n >= 1 && n <= 84) {
        out.push_back({NoteFrequency(n), seconds});
      } else if (n == 0) {
        out.push_back({0.0, seconds});
      }
    } else if (c == 'P') {
      int n = ReadNumber(r);
      int pauseLength = n >= 1 && n <= 64 ? n : length;
      out.push_back({0.0, LengthSeconds(pauseLength, tempo) * ReadDots(r)});
    } else if (c == 'T') {
      int n = ReadNumber(r);
      if (n >= 0) tempo = std::clamp(n, 32, 255);
    } else if (c == 'O') {
      int n = ReadNumber(r);
      if (n >= 0) octave = std::clamp(n, 0, 6);
    } else if (c == 'L') {
      int n = ReadNumber(r);
      if (n >= 0) length = std::clamp(n, 1, 64);
    } else if (c == '<') {
      octave = std::max(octave - 1, 0);
    } else if (c == '>') {
      octave = std::min(octave + 1, 6);
    } else if (c == 'M') {
      char mode = Peek(r);
      if (mode == 'F' || mode == 'B' || mode == 'N' || mode == 'L' || mode == 'S') ++r.pos;
    }
    // Anything else is skipped.
  }
  return out;
}

bool HasSoundingNote(std::string_view notes) {
  for (const Tone& t : ParseNotes(notes)) {
    if (t.frequencyHz > 0) return true;
  }
  return false;
}
