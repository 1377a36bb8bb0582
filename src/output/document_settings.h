// What the report document (the PDF written beside the printer stream) looks like and where it
// goes: the further file named on the command line, the paper and the units of its own pages.
#pragma once
#include <string>

enum class Paper { kLetter, kA4 };
enum class UnitSystem { kUsCustomary, kSi };

struct DocumentSettings {
  std::string pdfPath;        // --pdf FILE: a further copy of every document, "" for none
  Paper paper = Paper::kLetter;
  UnitSystem units = UnitSystem::kUsCustomary;
  bool pumpCopy = true;       // <pump>.PDF in the pump's project directory
  // The pump's base path when the run knows it better than its project state (a command that
  // works on a private copy of the stored files); "" takes the pump in use.
  std::string pumpBase;
};

// "letter" / "a4" and "us" / "si", as typed on the command line; false for any other text.
bool ParsePaper(const std::string& text, Paper& paper);
bool ParseUnits(const std::string& text, UnitSystem& units);
