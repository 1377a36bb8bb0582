// The PDF document of a report set: pages of figures (the data sheet, the chart, the drawing)
// and pages of printed text (one per printer page, in DejaVu Sans Mono sized so that the 137
// columns of the line fill the page width, the text selectable), with the document's metadata
// and one outline entry per section. Landscape Letter or A4.
#pragma once
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "output/document_settings.h"
#include "output/report_pages.h"

struct DocumentInfo {
  std::string title;    // UTF-8
  std::string author;
  std::string subject;
  std::string created;  // ISO 8601, "2026-12-24T15:00:00"; "" leaves it to the library
};

// One section: figures, one a page, or pages of text; its title is its outline entry.
struct DocumentSection {
  std::string title;
  std::vector<Figure> figures;
  std::vector<TextPage> textPages;
};

// The page's size in points, landscape.
void PaperSize(Paper paper, double& width, double& height);

// Writes the document to `path`, replacing it. A file that cannot be made or written raises
// TrapError 75 (path/file access error); nothing half written is left under `path`.
void WritePdfDocument(const std::string& path, Paper paper, const DocumentInfo& info,
                      const std::vector<DocumentSection>& sections);
