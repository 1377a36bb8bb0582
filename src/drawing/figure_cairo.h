// A figure replayed on cairo. This is the one file of the program that includes cairo (and
// Pango): PNG files, any cairo context through RenderFigure, and PDF documents of figure pages
// and pages of printed text. Roles look as paper_style.h says; labels are set in DejaVu Sans.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "drawing/figure.h"

typedef struct _cairo cairo_t;  // cairo's own declaration, so that callers need not include it

// Draws the figure into the box (left, top, width, height) of `cr`, in the context's units,
// scaled to fit the box with its proportions kept and centred in it. The context's state is
// left as it was.
void RenderFigure(cairo_t* cr, const Figure& f, double left, double top, double width,
                  double height);
// Writes the figure as a PNG file on a white ground, `pixelsPerUnit` pixels to a figure unit.
// A file that cannot be written raises TrapError 75 (path/file access error).
void WriteFigurePng(const Figure& f, const std::string& path, double pixelsPerUnit = 1);

// A PDF document of landscape pages, each a figure or lines of printed text (UTF-8). A text page
// is set in DejaVu Sans Mono (the face fontconfig finds through Pango) at the size whose advance
// makes `textColumns` columns fill the width inside the margins; every character stands at its
// own column, blanks included, so the page reads back as printed and its text can be copied.
struct PdfPage {
  const Figure* figure = nullptr;                   // a page of a figure, or
  const std::vector<std::string>* lines = nullptr;  // a page of printed text
};
struct PdfBookmark {
  std::string title;  // UTF-8
  int page = 1;       // 1-based
};
struct PdfMetadata {
  std::string title, author, subject;
  std::string created;  // ISO 8601 ("2026-12-24T15:00:00"); "" leaves it to the library
  std::string creator = "TORVEX";
};
// Writes the document to `path`, replacing it; sizes in points. A file that cannot be made or
// written raises TrapError 75 (path/file access error), and nothing half written is left.
// The document is rendered in pieces (PdfPieces) on the machine's threads and the pieces
// joined; `pagesPerPiece` other than 0 sets the length of the pieces of printed pages.
void WritePdf(const std::string& path, double pageWidth, double pageHeight, double margin,
              int textColumns, const PdfMetadata& info, const std::vector<PdfPage>& pages,
              const std::vector<PdfBookmark>& bookmarks, size_t pagesPerPiece = 0);
// The pieces [from, to) a document's pages are rendered in, in page order: each figure page
// alone (a drawing weighs as many printed pages), and runs of printed pages in pieces of
// `pagesPerPiece` pages, or when that is 0 of a length that gives `threads` threads two pieces
// each, 40 pages at the least. A document without pages is one empty piece.
std::vector<std::pair<size_t, size_t>> PdfPieces(const std::vector<PdfPage>& pages, size_t threads,
                                                 size_t pagesPerPiece);
