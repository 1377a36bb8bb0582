// Reading a PDF back with poppler-utils: its text page by page (pdftotext -layout), its
// information (pdfinfo), its outline, and whether each page renders to a PNG with ink on it.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

inline bool HavePoppler() {
  return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1"
                     " && command -v pdftoppm >/dev/null 2>&1") == 0;
}

// The pages of `pdf` as pdftotext -layout gives them, lines without their trailing blanks.
// With `pitch` (points per column) the text is read as fixed-pitch text at that pitch, so that
// every character comes back in its column.
inline std::vector<std::vector<std::string>> PdfPageLines(const std::string& pdf,
                                                          double pitch = 0) {
  const std::string fixed = pitch > 0 ? " -fixed " + std::to_string(pitch) : "";
  const std::string text = CommandOutput("pdftotext -layout" + fixed + " '" + pdf + "' -");
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    pages.back().push_back(line);
    line.clear();
  };
  for (char c : text) {
    if (c == '\f') {
      if (!line.empty()) endLine();
      pages.emplace_back();
    } else if (c == '\n') {
      endLine();
    } else {
      line.push_back(c);
    }
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

inline int PdfPageCount(const std::string& pdf) {
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

inline std::string PdfInfoField(const std::string& pdf, const std::string& field) {
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  const size_t at = info.find(field + ":");
  if (at == std::string::npos) return "";
  size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// The lines of a printed page as they read back from the PDF: the half-inch margin of columns
// taken off the front (36 points at `pitch` points a column), blank lines left out (the reader
// does not keep them), trailing blanks dropped.
inline std::vector<std::string> ReadBackLines(const std::vector<std::string>& lines,
                                              double pitch) {
  const size_t margin = static_cast<size_t>(36 / pitch + 0.5);
  std::vector<std::string> out;
  for (std::string line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    out.push_back(line.size() >= margin && line.find_first_not_of(' ') >= margin
                      ? line.substr(margin)
                      : line);
  }
  return out;
}

// Renders every page of `pdf` to a grey image (pdftoppm) and counts the pages with ink on them:
// at least one pixel darker than white. `prefix` names the images (a temporary directory's).
inline int PdfPagesWithInk(const std::string& pdf, const std::string& prefix) {
  if (std::system(("pdftoppm -r 24 -gray '" + pdf + "' '" + prefix + "'").c_str()) != 0) return -1;
  const std::string list = CommandOutput("ls '" + prefix + "'*.pgm 2>/dev/null");
  int inked = 0;
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = list.find('\n', start);
    const std::string file = list.substr(start, end - start);
    start = end == std::string::npos ? list.size() : end + 1;
    if (file.empty()) continue;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) continue;
    int width = 0, height = 0, maxValue = 0;
    if (std::fscanf(f, "P5 %d %d %d", &width, &height, &maxValue) == 3) {
      std::fgetc(f);
      bool ink = false;
      for (long i = 0; i < static_cast<long>(width) * height && !ink; ++i) ink = std::fgetc(f) < maxValue;
      if (ink) ++inked;
    }
    std::fclose(f);
  }
  return inked;
}
