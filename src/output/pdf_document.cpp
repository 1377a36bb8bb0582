// Creates the PDF surface and sets the text pages with Pango; the figures are replayed by the
// drawing module's cairo renderer.
#include "output/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>

#include "base/errors.h"
#include "drawing/figure_cairo.h"

namespace {

constexpr double kMargin = 36;           // half an inch, points
constexpr int kPrinterColumns = 137;     // the condensed line
constexpr int kLinesAtLeast = 66;        // a printer page: 11 in at 6 lines an inch
constexpr const char* kMonoFont = "DejaVu Sans Mono";

// The monospace font of the text pages, loaded through Pango from the fonts fontconfig finds,
// at the size that makes `columns` characters fill `width` points.
struct MonoFont {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  PangoFont* font = nullptr;
  cairo_scaled_font_t* scaled = nullptr;  // owned by `font`
  double pitch = 0;                       // points per column

  MonoFont(double width, int columns) {
    map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(map);
    // Font units are points: the context resolution is 72 to the inch.
    pango_cairo_context_set_resolution(context, 72);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, kMonoFont);
    pango_font_description_set_absolute_size(desc, 10 * PANGO_SCALE);
    PangoFont* at10 = pango_font_map_load_font(map, context, desc);
    double advance10 = 6.02;  // DejaVu Sans Mono: 0.602 em
    if (at10 != nullptr) {
      cairo_text_extents_t e;
      cairo_scaled_font_text_extents(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(at10)),
                                     "M", &e);
      if (e.x_advance > 0) advance10 = e.x_advance;
      g_object_unref(at10);
    }
    pitch = width / columns;
    pango_font_description_set_absolute_size(desc, 10 * pitch / advance10 * PANGO_SCALE);
    font = pango_font_map_load_font(map, context, desc);
    pango_font_description_free(desc);
    if (font != nullptr) scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  }
  ~MonoFont() {
    if (font != nullptr) g_object_unref(font);
    if (context != nullptr) g_object_unref(context);
    if (map != nullptr) g_object_unref(map);
  }
  MonoFont(const MonoFont&) = delete;
  MonoFont& operator=(const MonoFont&) = delete;
};

// One printer page: every character at its own column, so that the page reads back as printed
// and the text can be selected and copied.
void TextPageOn(cairo_t* cr, const MonoFont& mono, const TextPage& page, double height) {
  if (mono.scaled == nullptr) return;
  cairo_set_scaled_font(cr, mono.scaled);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const int lines = std::max(kLinesAtLeast, static_cast<int>(page.lines.size()));
  const double step = height / lines;
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(mono.scaled, &fe);
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const std::string& text = page.lines[i];
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string::npos) continue;
    const int length = static_cast<int>(last + 1);
    const double baseline = kMargin + step * static_cast<double>(i) + fe.ascent;
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(mono.scaled, kMargin, baseline, text.c_str(), length,
                                         &glyphs, &glyphCount, &clusters, &clusterCount,
                                         &flags) != CAIRO_STATUS_SUCCESS)
      continue;
    // Clusters run in text order, one character each: the column of a glyph is the number of
    // characters before its cluster.
    int glyph = 0;
    for (int c = 0; c < clusterCount; ++c) {
      for (int g = 0; g < clusters[c].num_glyphs && glyph < glyphCount; ++g, ++glyph)
        glyphs[glyph].x = kMargin + mono.pitch * c;
    }
    cairo_show_text_glyphs(cr, text.c_str(), length, glyphs, glyphCount, clusters, clusterCount,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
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
  const MonoFont mono(width, kPrinterColumns);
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
      TextPageOn(cr, mono, t, height);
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
