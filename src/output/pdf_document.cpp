// Creates the PDF surface and sets the text pages with Pango; the figures are replayed by the
// drawing module's cairo renderer.
#include "output/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/errors.h"
#include "drawing/figure_cairo.h"

namespace {

constexpr double kMargin = 36;           // half an inch, points
constexpr int kPrinterColumns = 137;     // the condensed line
constexpr int kLinesAtLeast = 66;        // a printer page: 11 in at 6 lines an inch
constexpr const char* kMonoFont = "DejaVu Sans Mono";

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
struct FontDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

// The font size at which `columns` characters of the monospace font take `width` points.
double MonoSizeFor(cairo_t* cr, double width, int columns) {
  std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr));
  std::unique_ptr<PangoFontDescription, FontDeleter> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kMonoFont);
  pango_font_description_set_absolute_size(font.get(), 10 * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  const std::string sample(static_cast<size_t>(columns), 'M');
  pango_layout_set_text(layout.get(), sample.c_str(), -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double at10 = static_cast<double>(logical.width) / PANGO_SCALE;
  return at10 > 0 ? 10 * width / at10 : 8;
}

void TextPageOn(cairo_t* cr, const TextPage& page, double width, double height) {
  const double size = MonoSizeFor(cr, width, kPrinterColumns);
  std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr));
  std::unique_ptr<PangoFontDescription, FontDeleter> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kMonoFont);
  pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  const int lines = std::max(kLinesAtLeast, static_cast<int>(page.lines.size()));
  const double step = height / lines;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const std::string& text = page.lines[i];
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    cairo_move_to(cr, kMargin, kMargin + step * static_cast<double>(i));
    pango_cairo_show_layout(cr, layout.get());
  }
}

}  // namespace

void PaperSize(Paper paper, double& width, double& height) {
  if (paper == Paper::kA4) {
    width = 297 / 25.4 * 72;
    height = 210 / 25.4 * 72;
  } else {
    width = 11 * 72;
    height = 8.5 * 72;
  }
}

void WritePdfDocument(const std::string& path, Paper paper, const DocumentInfo& info,
                      const std::vector<DocumentSection>& sections) {
  double pageWidth = 0, pageHeight = 0;
  PaperSize(paper, pageWidth, pageHeight);
  // Written beside its place and put there whole, so that a failure leaves the old file.
  const std::string partial = path + ".part";
  cairo_surface_t* surface = cairo_pdf_surface_create(partial.c_str(), pageWidth, pageHeight);
  cairo_t* cr = cairo_create(surface);
  if (!info.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  if (!info.author.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
  if (!info.subject.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  if (!info.created.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, info.created.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "TORVEX");

  const double width = pageWidth - 2 * kMargin, height = pageHeight - 2 * kMargin;
  int page = 1;
  for (const DocumentSection& section : sections) {
    if (section.figures.empty() && section.textPages.empty()) continue;
    const std::string link = "page=" + std::to_string(page);
    cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, section.title.c_str(),
                                  link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    for (const Figure& f : section.figures) {
      RenderFigure(cr, f, kMargin, kMargin, width, height);
      cairo_show_page(cr);
      ++page;
    }
    for (const TextPage& t : section.textPages) {
      TextPageOn(cr, t, width, height);
      cairo_show_page(cr);
      ++page;
    }
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    throw TrapError(ErrorCode::kPathFileAccess, "cannot write the PDF " + path);
  }
}
