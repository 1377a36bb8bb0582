// Joining PDF documents rendered apart into one. This is the one file of the program that
// includes qpdf.
#pragma once
#include <string>
#include <vector>

#include "drawing/figure_cairo.h"

// Writes to `path` the pages of `pieces` (whole PDF documents in memory), in order, as one
// document: the first piece's document information (title, author, dates) is the whole's, and
// each bookmark becomes an outline entry for its page (1-based in the whole; one past the last
// page is none). Returns false when a piece cannot be read or the file cannot be written.
bool JoinPdfPieces(const std::string& path, const std::vector<std::string>& pieces,
                   const std::vector<PdfBookmark>& bookmarks);
