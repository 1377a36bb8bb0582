// A PDF document rendered in pieces on several threads and joined: the pieces a document is cut
// into, and the joined document read back (pages in order, text, information, outline).
#include "drawing/pdf_pieces.h"

#include <gtest/gtest.h>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "../output/pdf_check.h"
#include "../support/temp_dir.h"
#include "base/errors.h"
#include "drawing/figure_cairo.h"

namespace {

using Ranges = std::vector<std::pair<size_t, size_t>>;

// Pages from a pattern: F a figure page, T a page of printed text.
std::vector<PdfPage> Pattern(const std::string& kinds, const Figure& figure,
                             const std::vector<std::string>& lines) {
  std::vector<PdfPage> pages;
  for (char k : kinds) pages.push_back(k == 'F' ? PdfPage{&figure, nullptr} : PdfPage{nullptr, &lines});
  return pages;
}

TEST(PdfPieces, FiguresAloneAndPrintedPagesInRuns) {
  const Figure figure = NewFigure(10, 10);
  const std::vector<std::string> lines = {"x"};
  struct Case {
    std::string kinds;
    size_t threads, pagesPerPiece;
    Ranges expected;
  } cases[] = {
      {"", 4, 0, {{0, 0}}},
      {"TTT", 4, 0, {{0, 3}}},                                  // short: one piece
      {"FFTTTTTF", 4, 2, {{0, 1}, {1, 2}, {2, 4}, {4, 6}, {6, 7}, {7, 8}}},
      {"TTFTTT", 1, 2, {{0, 2}, {2, 3}, {3, 5}, {5, 6}}},
      {std::string(100, 'T'), 1, 0, {{0, 50}, {50, 100}}},      // two pieces a thread
      {"F" + std::string(400, 'T'), 4, 0,                       // 400 pages, 8 pieces of 50
       {{0, 1}, {1, 51}, {51, 101}, {101, 151}, {151, 201}, {201, 251}, {251, 301}, {301, 351},
        {351, 401}}},
      {std::string(100, 'T'), 15, 0, {{0, 40}, {40, 80}, {80, 100}}},  // 40 pages at the least
  };
  for (const Case& c : cases)
    EXPECT_EQ(PdfPieces(Pattern(c.kinds, figure, lines), c.threads, c.pagesPerPiece), c.expected)
        << c.kinds.substr(0, 20) << " threads " << c.threads;
}

// The outline of a PDF as (title, 1-based page) pairs, read with qpdf.
std::vector<std::pair<std::string, int>> Outline(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  std::vector<std::pair<std::string, int>> out;
  QPDFOutlineDocumentHelper outlines(pdf);
  for (QPDFOutlineObjectHelper& item : outlines.getTopLevelOutlines()) {
    const QPDFObjGen page = item.getDestPage().getObjGen();
    int at = 0;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i].getObjectHandle().getObjGen() == page) at = static_cast<int>(i) + 1;
    out.push_back({item.getTitle(), at});
  }
  return out;
}

TEST(PdfPieces, AJoinedDocumentKeepsPageOrderTextInformationAndOutline) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  TempDir dir("pieces");
  Figure sheet = NewFigure(720, 540);
  AddLabel(sheet, FigureRole::Title, {20, 40}, "DATA SHEET", 20);
  Figure drawing = NewFigure(720, 540);
  AddPolyline(drawing, FigureRole::Pipe, {{10, 10}, {700, 500}}, 0, 2);
  AddLabel(drawing, FigureRole::Title, {20, 40}, "ISOMETRIC", 20);
  std::vector<std::vector<std::string>> texts;
  for (int i = 1; i <= 7; ++i)
    texts.push_back({"PAGE " + std::to_string(i) + " \u2502", std::string(10, ' ') + "col 11"});
  std::vector<PdfPage> pages = {{&sheet, nullptr}, {&drawing, nullptr}};
  for (const auto& t : texts) pages.push_back({nullptr, &t});
  const std::vector<PdfBookmark> bookmarks = {{"Data sheet", 1}, {"Drawing", 2},
                                              {"Report 1", 3}, {"Report 2", 6}};
  PdfMetadata info;
  info.title = "Project 7 pump P2";
  info.author = "A. Fitter";
  info.subject = "Pump sizing";
  const double pitch = (792.0 - 72) / 137;
  // Pieces of 2 printed pages (6 pieces on the machine's threads), and one piece for them all.
  for (size_t per : {size_t{2}, size_t{100}}) {
    const std::string pdf = dir.Path() + "joined" + std::to_string(per) + ".pdf";
    WritePdf(pdf, 792, 612, 36, 137, info, pages, bookmarks, per);
    ASSERT_EQ(PdfPageCount(pdf), 9) << per;
    const auto read = PdfPageLines(pdf, pitch);
    ASSERT_EQ(read.size(), 9u);
    EXPECT_NE(PdfPageLines(pdf)[0][0].find("DATA SHEET"), std::string::npos);
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(ReadBackLines(read[i + 2], pitch), ReadBackLines(texts[i], 1e9)) << i;
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Project 7 pump P2");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "A. Fitter");
    EXPECT_EQ(PdfInfoField(pdf, "Subject"), "Pump sizing");
    EXPECT_EQ(Outline(pdf), (std::vector<std::pair<std::string, int>>{
                                {"Data sheet", 1}, {"Drawing", 2}, {"Report 1", 3},
                                {"Report 2", 6}}));
    EXPECT_EQ(PdfPagesWithInk(pdf, dir.Path() + "ink" + std::to_string(per)), 9);
  }
}

TEST(PdfPieces, APieceThatCannotBeReadOrAPlaceThatCannotBeWrittenFails) {
  TempDir dir("pieces");
  EXPECT_FALSE(JoinPdfPieces(dir.Path() + "a.pdf", {"not a PDF"}, {}));
  EXPECT_FALSE(JoinPdfPieces(dir.Path() + "a.pdf", {}, {}));
  // Two pieces joined, and the file cannot take their place (a directory stands there):
  // nothing is left beside it.
  const Figure f = NewFigure(10, 10);
  ASSERT_EQ(std::system(("mkdir '" + dir.Path() + "taken.pdf'").c_str()), 0);
  for (const char* name : {"missing/a.pdf", "taken.pdf"})
    EXPECT_EQ(ErrorCodeOf([&] {
                WritePdf(dir.Path() + name, 792, 612, 36, 137, {},
                         {{&f, nullptr}, {&f, nullptr}}, {}, 1);
              }),
              ErrorCode::kPathFileAccess)
        << name;
  EXPECT_FALSE(dir.Exists("taken.pdf.part"));
}

}  // namespace
