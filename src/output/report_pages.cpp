#include "output/report_pages.h"

#include "base/cp437.h"

namespace {

constexpr char kFormFeed = 12, kCondensed = 15, kNormalPrint = 18;

bool Blank(const TextPage& page) {
  for (const std::string& line : page.lines)
    if (line.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

}  // namespace

std::vector<TextPage> PrinterPages(std::string_view printed) {
  std::vector<TextPage> pages;
  TextPage page;
  std::string line;
  auto endPage = [&] {
    if (!line.empty()) page.lines.push_back(Utf8FromCp437(line));
    line.clear();
    if (!Blank(page)) pages.push_back(std::move(page));
    page = TextPage{};
  };
  for (size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    if (c == kFormFeed) {
      endPage();
      // The line end that follows the form feed belongs to no page.
      if (i + 1 < printed.size() && printed[i + 1] == '\r') ++i;
      if (i + 1 < printed.size() && printed[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      page.lines.push_back(Utf8FromCp437(line));
      line.clear();
    } else if (c != '\r' && c != kCondensed && c != kNormalPrint) {
      line.push_back(c);
    }
  }
  endPage();
  return pages;
}
