/*
 * Checks how printer output becomes pages and how pages and figures become a PDF. Raw printer text
 * is cut into TextPage lines and compared directly. For the document, sections of figures and text
 * pages are written to a temporary file, which is then read back through the poppler tools and as
 * raw bytes, once for each paper size.
 */
#include "output/pdf_document.h"

#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "base/files.h"
#include "pdf_check.h"

namespace {

TEST(PrinterPages, FormFeedsCutPagesAndControlCodesGo) {
  // The tail after the last form feed holds only a control code and must not become a page either.
  // The byte 0xb3 must come out as the line-drawing character U+2502.
  const std::string printed = std::string("\x0f") + "HEAD\r\n  a \xb3 b\r\n\x0c\r\n" +
                              "second\r\n\x0c\r\n   \r\n\x0c\r\n\x12";
  const std::vector<TextPage> pages = PrinterPages(printed);
  ASSERT_EQ(pages.size(), 2u);  // the blank page between the last two form feeds is none
  EXPECT_EQ(pages[0].lines, (std::vector<std::string>{"HEAD", "  a \u2502 b"}));
  EXPECT_EQ(pages[1].lines, (std::vector<std::string>{"second"}));

  // Many pages (made on threads): in order, every third one blank and gone.
  std::string many;
  // Of the 150 pages the 50 blank ones drop out and 100 remain; each carries its number, so a
  // swapped or lost page shows in the comparison.
  std::vector<std::vector<std::string>> expected;
  for (int k = 1; k <= 150; ++k) {
    if (k % 3 == 0) {
      many += "   \r\n\x0c\r\n";
      continue;
    }
    many += "PAGE " + std::to_string(k) + "\r\n\xc4\r\n\x0c\r\n";
    expected.push_back({"PAGE " + std::to_string(k), "\u2500"});
  }
  std::vector<std::vector<std::string>> got;
  for (const TextPage& page : PrinterPages(many)) got.push_back(page.lines);
  EXPECT_EQ(got, expected);
}

TEST(PdfDocument, TextPagesReadBackLineByLineWithMetadataAndOutline) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  TempDir dir("pdf");
  TextPage wide;
  // The first line fills all 137 columns; the later ones hold leading blanks, an empty line and
  // wide gaps, which show any shift of a column.
  wide.lines = {std::string(137, '='), "   PUMP SUMMARY", "", "FLOW  =   500 GPM      TOTAL"};
  wide.lines.push_back(std::string(60, ' ') + "right at column 61");
  TextPage second;
  second.lines = {"REPORT 2", "  indented 2"};
  Figure sheet = NewFigure(720, 540);
  AddLabel(sheet, FigureRole::Title, {20, 40}, "PUMP DATA SHEET", 20);
  for (Paper paper : {Paper::kLetter, Paper::kA4}) {
    const std::string pdf = dir.Path() + "r.pdf";
    std::vector<DocumentSection> sections(2);
    sections[0].title = "Pump data sheet";
    sections[0].figures = {sheet};
    sections[1].title = "Report 1";
    sections[1].textPages = {wide, second};
    WritePdfDocument(pdf, paper,
                     {"Project 100 pump P1", "J. Smith", "Pump sizing", "2026-12-24T10:00:00"},
                     sections);
    EXPECT_EQ(PdfPageCount(pdf), 3);
    double pageWidth = 0, pageHeight = 0;
    PaperSize(paper, pageWidth, pageHeight);
    // Half an inch (36 points) is left free on each side, so Letter at 792 points gives 720 / 137
    // = 5.26 points a column, and the margin reads back as 36 / 5.26, rounded to 7 columns.
    const double pitch = (pageWidth - 72) / 137;
    const auto pages = PdfPageLines(pdf, pitch);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(PdfPageLines(pdf)[0][0].find("PUMP DATA SHEET"), std::string::npos);
    // The text of a printer page comes back as printed: 137 columns on the width, every blank
    // in its place.
    EXPECT_EQ(ReadBackLines(pages[1], pitch), ReadBackLines(wide.lines, 1e9));
    // A pitch of 1e9 makes the margin 0 columns, so the expected lines only lose their blank lines
    // and trailing blanks, the same as the lines read back.
    EXPECT_EQ(ReadBackLines(pages[2], pitch), ReadBackLines(second.lines, 1e9));
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Project 100 pump P1");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "J. Smith");
    EXPECT_EQ(PdfInfoField(pdf, "Subject"), "Pump sizing");
    const std::string size = PdfInfoField(pdf, "Page size");
    EXPECT_NE(size.find(paper == Paper::kA4 ? "(A4)" : "792 x 612 pts (letter)"), std::string::npos)
        << size;
    // The outline: one entry per section.
    const std::string raw = ReadWholeFile(pdf);
    // These searches run over the raw bytes, so the outline and its titles must stand uncompressed
    // in the file.
    EXPECT_NE(raw.find("/Outlines"), std::string::npos);
    EXPECT_NE(raw.find("(Report 1)"), std::string::npos);
    // Every page renders with ink on it.
    EXPECT_EQ(PdfPagesWithInk(pdf, dir.Path() + (paper == Paper::kA4 ? "a4" : "letter")), 3);
  }
}

TEST(PdfDocument, AnUnwritablePlaceRaisesAndLeavesNothing) {
  TempDir dir("pdf");
  std::vector<DocumentSection> sections(1);
  sections[0].title = "x";
  sections[0].textPages = {TextPage{{"a"}}};
  // The directory "missing" is not created here, so the file cannot be opened for writing.
  const std::string pdf = dir.Path() + "missing/r.pdf";
  EXPECT_EQ(ErrorCodeOf([&] { WritePdfDocument(pdf, Paper::kLetter, {}, sections); }),
            ErrorCode::kPathFileAccess);
}

}  // namespace
