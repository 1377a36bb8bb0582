// Creates the PDF surface and sets the text pages with Pango; the figures are replayed by the
// drawing module's cairo renderer.
#include "output/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <string>
#include <vector>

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
  cairo_scaled_font_t* scaled = nullptr;
  double pitch = 0;  // points per column

  // The face comes from Pango (fontconfig's DejaVu Sans Mono); the size is set on cairo's own
  // scaled font, exactly, with unhinted metrics: each advance is then the column pitch itself
  // and the page needs no positioning between its glyphs.
  MonoFont(double width, int columns) {
    pitch = width / columns;
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, 72);  // font units are points
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, kMonoFont);
    pango_font_description_set_absolute_size(desc, 10 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(map, context, desc);
    if (font != nullptr) {
      cairo_font_face_t* face =
          cairo_scaled_font_get_font_face(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
      cairo_font_options_t* options = cairo_font_options_create();
      cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
      cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
      cairo_matrix_t unit, identity;
      cairo_matrix_init_scale(&unit, 1, 1);
      cairo_matrix_init_identity(&identity);
      cairo_scaled_font_t* one = cairo_scaled_font_create(face, &unit, &identity, options);
      cairo_text_extents_t e;
      cairo_scaled_font_text_extents(one, "M", &e);
      const double size = e.x_advance > 0 ? pitch / e.x_advance : pitch / 0.602;
      cairo_scaled_font_destroy(one);
      cairo_matrix_t sized;
      cairo_matrix_init_scale(&sized, size, size);
      scaled = cairo_scaled_font_create(face, &sized, &identity, options);
      cairo_font_options_destroy(options);
      g_object_unref(font);
    }
    pango_font_description_free(desc);
    g_object_unref(context);
    g_object_unref(map);
  }
  ~MonoFont() {
    if (scaled != nullptr) cairo_scaled_font_destroy(scaled);
  }
  MonoFont(const MonoFont&) = delete;
  MonoFont& operator=(const MonoFont&) = delete;
};

// The code point of the UTF-8 character at `at`, which moves past it.
char32_t NextCodePoint(const std::string& s, size_t& at) {
  const unsigned char c = static_cast<unsigned char>(s[at++]);
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
  for (; more > 0 && at < s.size(); --more)
    cp = (cp << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
  return cp;
}

// The glyph of each character of the text pages, looked up in the font once per character.
struct GlyphCache {
  cairo_scaled_font_t* font;
  std::unordered_map<char32_t, unsigned long> glyphs;

  unsigned long Of(char32_t cp, const std::string& utf8) {
    auto found = glyphs.find(cp);
    if (found != glyphs.end()) return found->second;
    cairo_glyph_t* g = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                         &g, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0)
      index = g[0].index;
    cairo_glyph_free(g);
    glyphs.emplace(cp, index);
    return index;
  }
};

// One printer page: every character at its own column, so that the page reads back as printed
// and its text, blanks included, can be selected and copied. The whole page goes to cairo in
// one call.
void TextPageOn(cairo_t* cr, const MonoFont& mono, GlyphCache& cache, const TextPage& page,
                double height) {
  if (mono.scaled == nullptr) return;
  cairo_set_scaled_font(cr, mono.scaled);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const int lines = std::max(kLinesAtLeast, static_cast<int>(page.lines.size()));
  const double step = height / lines;
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(mono.scaled, &fe);
  std::vector<cairo_glyph_t> glyphs;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const std::string& text = page.lines[i];
    const double baseline = kMargin + step * static_cast<double>(i) + fe.ascent;
    int column = 0;
    for (size_t at = 0; at < text.size(); ++column) {
      const size_t from = at;
      const char32_t cp = NextCodePoint(text, at);
      const unsigned long index = cache.Of(cp, text.substr(from, at - from));
      glyphs.push_back({index, kMargin + mono.pitch * column, baseline});
    }
  }
  if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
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
  GlyphCache cache{mono.scaled, {}};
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
      TextPageOn(cr, mono, cache, t, height);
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
