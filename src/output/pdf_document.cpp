// The report document's pages and outline, laid out for the cairo side of the drawing module.
#include "output/pdf_document.h"

#include "drawing/figure_cairo.h"

namespace {

constexpr double kMargin = 36;        // half an inch, points
constexpr int kPrinterColumns = 137;  // the condensed line

}  // namespace

void PaperSize(Paper paper, double& width, double& height) {
  if (paper == Paper::kA4) {
    // Millimetres to points, the long side as the width: about 841.9 by 595.3. Letter gives 792 by
    // 612.
    width = 297 / 25.4 * 72;
    height = 210 / 25.4 * 72;
  } else {
    width = 11 * 72;
    height = 8.5 * 72;
  }
}

void WritePdfDocument(const std::string& path, Paper paper, const DocumentInfo& info,
                      const std::vector<DocumentSection>& sections) {
  double width = 0, height = 0;
  PaperSize(paper, width, height);
  std::vector<PdfPage> pages;
  std::vector<PdfBookmark> bookmarks;
  for (const DocumentSection& section : sections) {
    // A section without pages gets no outline entry, which would otherwise point at the next
    // section's page or past the end.
    if (section.figures.empty() && section.textPages.empty()) continue;
    // Pages count from 1, and the entry is made before the section's own pages are added: after
    // three pages it points at page 4.
    bookmarks.push_back({section.title, static_cast<int>(pages.size()) + 1});
    // Pages hold pointers into `sections`, so the loops must go by reference and the sections must
    // stay unchanged until WritePdf returns.
    for (const Figure& f : section.figures) pages.push_back({&f, nullptr});
    for (const TextPage& t : section.textPages) pages.push_back({nullptr, &t.lines});
  }
  PdfMetadata metadata;
  metadata.title = info.title;
  metadata.author = info.author;
  metadata.subject = info.subject;
  metadata.created = info.created;
  WritePdf(path, width, height, kMargin, kPrinterColumns, metadata, pages, bookmarks);
}
