// Joining PDF documents rendered apart into one (with qpdf, in a module loaded when first
// needed).
#pragma once
#include <string>
#include <vector>

#include "drawing/figure_cairo.h"

// Writes to `path` the pages of `pieces` (whole PDF documents in memory), in order, as one
// document: the first piece's document information (title, author, dates) is the whole's, and
// each bookmark becomes an outline entry for its page (1-based in the whole; one past the last
// page is none). Returns false when a piece cannot be read, the file cannot be written or the
// joining module (PdfJoinModulePaths) cannot be loaded.
bool JoinPdfPieces(const std::string& path, const std::vector<std::string>& pieces,
                   const std::vector<PdfBookmark>& bookmarks);

// Where the joining module is looked for: beside the running program (a build), else in
// ../lib/torvex/ from it (an installation); none when the program's own place is unknown.
std::vector<std::string> PdfJoinModulePaths();
