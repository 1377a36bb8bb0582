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

// The pages of `pdf` as pdftotext -layout gives them: lines without their trailing blanks.
inline std::vector<std::vector<std::string>> PdfPageLines(const std::string& pdf) {
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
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
