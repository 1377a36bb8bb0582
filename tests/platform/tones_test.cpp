#include "platform/tones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Frequencies of the equal-tempered scale, A of octave 3 (the octave of middle C) at 440 Hz.
constexpr double kC3 = 261.6256, kD3 = 293.6648, kF3 = 349.2282, kFs3 = 369.9944, kG3 = 391.9954,
                 kGs3 = 415.3047, kA3 = 440.0, kG2 = 195.9977;

struct Expected {
  double hz;
  double seconds;
};

struct NotesCase {
  const char* notes;
  std::vector<Expected> expected;
};

void ExpectNotes(const NotesCase& c) {
  std::vector<Tone> got = ParseNotes(c.notes);
  ASSERT_EQ(got.size(), c.expected.size()) << c.notes;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].frequencyHz, c.expected[i].hz, 0.01) << c.notes << " note " << i;
    EXPECT_NEAR(got[i].seconds, c.expected[i].seconds, 1e-6) << c.notes << " note " << i;
  }
}

}  // namespace

// The tunes and chirps the program plays. A note of length L at tempo T lasts 240 / (T * L)
// seconds; the defaults are tempo 120, octave 4 and quarter notes.
TEST(Tones, TheProgramsNoteStrings) {
  const double t255l64 = 240.0 / (255 * 64), t255l32 = 240.0 / (255 * 32);
  const double t120l16 = 240.0 / (120 * 16);
  NotesCase cases[] = {
      // octave 5 A, a sixty-fourth, then E a thirty-second
      {"T255o5a64e32", {{4 * kA3, t255l64}, {4 * kA3 * std::pow(2.0, -5.0 / 12), t255l32}}},
      // the exit chirp: blanks between a command and its number, trailing blank
      {"o5 l 64 t255 abc ", {{4 * kA3, t255l64}, {4 * 493.8833, t255l64}, {4 * kC3, t255l64}}},
      // the prompt tune at the default tempo; C is the lowest note of its octave
      {"o3 l64 c d f c d g",
       {{kC3, 240.0 / (120 * 64)},
        {kD3, 240.0 / (120 * 64)},
        {kF3, 240.0 / (120 * 64)},
        {kC3, 240.0 / (120 * 64)},
        {kD3, 240.0 / (120 * 64)},
        {kG3, 240.0 / (120 * 64)}}},
      {"O3T150A", {{kA3, 240.0 / (150 * 4)}}},
      // flat and sharp
      {"o3 l16 g- g+", {{kFs3, t120l16}, {kGs3, t120l16}}},
      // "<" lowers the octave for the notes after it
      {"O3 L16 A A- <G", {{kA3, t120l16}, {kGs3, t120l16}, {kG2, t120l16}}},
      {"O3T120A", {{kA3, 0.5}}},
  };
  for (const NotesCase& c : cases) ExpectNotes(c);
}

TEST(Tones, DefaultsCaseLengthsDotsPausesAndNumbers) {
  NotesCase cases[] = {
      // defaults: octave 4, quarter notes at 120
      {"a", {{2 * kA3, 0.5}}},
      // "#" and "+" are both sharps; a length after the accidental
      {"o3 c#8 C+8", {{277.1826, 0.25}, {277.1826, 0.25}}},
      // a dot lengthens by half, two dots by half again
      {"o3 a4. a4..", {{kA3, 0.75}, {kA3, 1.125}}},
      // pauses by P and N0 sound nothing; N by number (46 is A of octave 3)
      {"p4 n0 n46", {{0, 0.5}, {0, 0.5}, {kA3, 0.5}}},
      // ">" raises the octave; octaves stop at 0 and 6
      {"o3 a > a o6 > a o0 < c", {{kA3, 0.5}, {2 * kA3, 0.5}, {8 * kA3, 0.5}, {32.7032, 0.5}}},
      // music modes and unknown characters are skipped; tempo and length clamp to their range
      {"MF MS ! t999 l99 o3 a", {{kA3, 240.0 / (255 * 64)}}},
      {"", {}},
  };
  for (const NotesCase& c : cases) ExpectNotes(c);
}

TEST(Tones, SoundingNotes) {
  EXPECT_TRUE(HasSoundingNote("o5 l 64 t255 abc "));
  EXPECT_FALSE(HasSoundingNote("T120 P4 N0"));
  EXPECT_FALSE(HasSoundingNote("   "));
}
