#include "output/report_pages.h"

#include "base/cp437.h"
#include "base/parallel.h"

namespace {

constexpr char kFormFeed = 12, kCondensed = 15, kNormalPrint = 18;
// Below this many pages, threads cost more than they give.
constexpr size_t kPagesForThreads = 64;

bool Blank(const TextPage& page) {
  for (const std::string& line : page.lines)
    if (line.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

// The lines of one page's bytes; a last line without its line end counts when it holds any.
TextPage PageOf(std::string_view bytes) {
  TextPage page;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      page.lines.push_back(Utf8FromCp437(line));
      line.clear();
    } else if (c != '\r' && c != kCondensed && c != kNormalPrint) {
      line.push_back(c);
    }
  }
  if (!line.empty()) page.lines.push_back(Utf8FromCp437(line));
  return page;
}

}  // namespace

std::vector<TextPage> PrinterPages(std::string_view printed) {
  // The bytes of each page: form feed to form feed. The line end that follows a form feed
  // belongs to no page.
  std::vector<std::string_view> spans;
  size_t from = 0;
  for (size_t i = printed.find(kFormFeed); i != std::string_view::npos;
       i = printed.find(kFormFeed, from)) {
    spans.push_back(printed.substr(from, i - from));
    if (i + 1 < printed.size() && printed[i + 1] == '\r') ++i;
    if (i + 1 < printed.size() && printed[i + 1] == '\n') ++i;
    from = i + 1;
  }
  spans.push_back(printed.substr(from));
  // The pages are made apart, on the machine's threads when they are many.
  std::vector<TextPage> pages(spans.size());
  RunJobsOnThreads(
      spans.size(), [&](size_t k) { pages[k] = PageOf(spans[k]); },
      spans.size() >= kPagesForThreads ? 0 : 1);
  std::erase_if(pages, Blank);
  return pages;
}
