#include "drawing/figure_cairo.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/parallel.h"
#include "drawing/paper_style.h"
#include "drawing/pdf_pieces.h"

#ifdef __SANITIZE_ADDRESS__
// fontconfig, which cairo loads for the labels, keeps its configuration for the life of the
// process by design; a sanitizer build of the program (and of its tests) does not report it.
// tools/lsan.supp says the same for the test run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace {

void UseRole(cairo_t* cr, FigureRole role) {
  PaperColour c = RolePaperColour(role);
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
}

void Trace(cairo_t* cr, const FigurePolyline& l) {
  cairo_new_path(cr);
  for (size_t i = 0; i < l.points.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, l.points[i].x, l.points[i].y);
    } else {
      cairo_line_to(cr, l.points[i].x, l.points[i].y);
    }
  }
  if (l.closed) cairo_close_path(cr);
}

// The figure in its own units on the context as it is.
void Replay(cairo_t* cr, const Figure& f) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const FigurePolyline& l : f.polylines) {
    if (l.points.empty()) continue;
    UseRole(cr, l.role);
    Trace(cr, l);
    if (l.filled) cairo_fill_preserve(cr);
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, l.dashed ? 2 : 0, 0);
    cairo_set_line_width(cr, l.width * RoleWeight(l.role));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const FigureCircle& c : f.circles) {
    cairo_new_path(cr);
    cairo_arc(cr, c.centre.x, c.centre.y, c.radius, 0, 2 * 3.14159265358979323846);
    if (c.filled) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
    }
    UseRole(cr, c.role);
    cairo_set_line_width(cr, c.width * RoleWeight(c.role));
    cairo_stroke(cr);
  }
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const FigureLabel& l : f.labels) {
    if (l.text.empty()) continue;
    UseRole(cr, l.role);
    cairo_set_font_size(cr, l.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, l.text.c_str(), &ext);
    double x = l.at.x;
    if (l.anchor == LabelAnchor::Middle) x -= ext.x_advance / 2;
    if (l.anchor == LabelAnchor::End) x -= ext.x_advance;
    cairo_move_to(cr, x, l.at.y);
    cairo_show_text(cr, l.text.c_str());
  }
}

}  // namespace

void RenderFigure(cairo_t* cr, const Figure& f, double left, double top, double width,
                  double height) {
  if (!(f.width > 0) || !(f.height > 0) || !(width > 0) || !(height > 0)) return;
  const double scale = std::min(width / f.width, height / f.height);
  cairo_save(cr);
  cairo_translate(cr, left + (width - f.width * scale) / 2, top + (height - f.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  Replay(cr, f);
  cairo_restore(cr);
}

void WriteFigurePng(const Figure& f, const std::string& path, double pixelsPerUnit) {
  const int w = std::max(1, static_cast<int>(f.width * pixelsPerUnit + 0.5));
  const int h = std::max(1, static_cast<int>(f.height * pixelsPerUnit + 0.5));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  RenderFigure(cr, f, 0, 0, w, h);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw TrapError(ErrorCode::kPathFileAccess,
                    "writing " + path + ": " + cairo_status_to_string(status));
}

namespace {


constexpr int kLinesAtLeast = 66;        // a printer page: 11 in at 6 lines an inch
constexpr const char* kMonoFont = "DejaVu Sans Mono";

// The monospace face of the text pages, loaded through Pango from the fonts fontconfig finds,
// and the size that makes `columns` characters fill `width` points.
struct MonoFace {
  cairo_font_face_t* face = nullptr;
  double size = 0;   // the font's size, points
  double pitch = 0;  // points per column

  // The size is found on cairo's own scaled font, with unhinted metrics: each advance is then
  // the column pitch itself and the page needs no positioning between its glyphs.
  MonoFace(double width, int columns) {
    pitch = width / columns;
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, 72);  // font units are points
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, kMonoFont);
    pango_font_description_set_absolute_size(desc, 10 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(map, context, desc);
    if (font != nullptr) {
      face = cairo_font_face_reference(cairo_scaled_font_get_font_face(
          pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font))));
      cairo_scaled_font_t* one = ScaledAt(1, 0);
      cairo_text_extents_t e;
      cairo_scaled_font_text_extents(one, "M", &e);
      size = e.x_advance > 0 ? pitch / e.x_advance : pitch / 0.602;
      cairo_scaled_font_destroy(one);
      g_object_unref(font);
    }
    pango_font_description_free(desc);
    g_object_unref(context);
    g_object_unref(map);
  }
  ~MonoFace() {
    if (face != nullptr) cairo_font_face_destroy(face);
  }
  MonoFace(const MonoFace&) = delete;
  MonoFace& operator=(const MonoFace&) = delete;

  // The face at `points`, unhinted. cairo shares one scaled font among all equal requests and
  // holds its lock while it measures a page's glyphs, so each piece of a document rendered on
  // its own thread asks with options of its own: how a raster would be smoothed (antialias,
  // subpixel order), which leaves a PDF's outlines and widths as they are.
  cairo_scaled_font_t* ScaledAt(double points, int piece) const {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, static_cast<cairo_antialias_t>(piece % 7));
    cairo_font_options_set_subpixel_order(options,
                                          static_cast<cairo_subpixel_order_t>(piece / 7 % 5));
    cairo_matrix_t sized, identity;
    cairo_matrix_init_scale(&sized, points, points);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &sized, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
  }
};

// The mono face at its size for one piece of a document.
struct MonoFont {
  cairo_scaled_font_t* scaled = nullptr;
  double pitch = 0;

  MonoFont(const MonoFace& face, int piece) : pitch(face.pitch) {
    if (face.face != nullptr) scaled = face.ScaledAt(face.size, piece);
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
void TextPageOn(cairo_t* cr, const MonoFont& mono, GlyphCache& cache,
                const std::vector<std::string>& pageLines, double margin, double height) {
  if (mono.scaled == nullptr) return;
  cairo_set_scaled_font(cr, mono.scaled);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const int lines = std::max(kLinesAtLeast, static_cast<int>(pageLines.size()));
  const double step = height / lines;
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(mono.scaled, &fe);
  std::vector<cairo_glyph_t> glyphs;
  for (size_t i = 0; i < pageLines.size(); ++i) {
    const std::string& text = pageLines[i];
    const double baseline = margin + step * static_cast<double>(i) + fe.ascent;
    int column = 0;
    for (size_t at = 0; at < text.size(); ++column) {
      const size_t from = at;
      const char32_t cp = NextCodePoint(text, at);
      const unsigned long index = cache.Of(cp, text.substr(from, at - from));
      glyphs.push_back({index, margin + mono.pitch * column, baseline});
    }
  }
  if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

}  // namespace

namespace {

// The shortest piece of printed pages a document is rendered in (below, a thread costs more
// than it gives).
constexpr size_t kPagesPerPieceAtLeast = 40;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Renders pages [from, to) as a PDF document in memory; the first piece carries the metadata.
// Returns false when cairo failed.
bool RenderPiece(std::string& out, const MonoFace& face, int piece, double pageWidth,
                 double pageHeight, double margin, const PdfMetadata* info,
                 const std::vector<PdfPage>& pages, size_t from, size_t to) {
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &out, pageWidth, pageHeight);
  cairo_t* cr = cairo_create(surface);
  if (info != nullptr) {
    const struct {
      cairo_pdf_metadata_t key;
      const std::string& value;
    } metadata[] = {{CAIRO_PDF_METADATA_TITLE, info->title},
                    {CAIRO_PDF_METADATA_AUTHOR, info->author},
                    {CAIRO_PDF_METADATA_SUBJECT, info->subject},
                    {CAIRO_PDF_METADATA_CREATE_DATE, info->created},
                    {CAIRO_PDF_METADATA_CREATOR, info->creator}};
    for (const auto& m : metadata)
      if (!m.value.empty()) cairo_pdf_surface_set_metadata(surface, m.key, m.value.c_str());
  }
  const double width = pageWidth - 2 * margin, height = pageHeight - 2 * margin;
  const MonoFont mono(face, piece);
  GlyphCache cache{mono.scaled, {}};
  for (size_t i = from; i < to; ++i) {
    const PdfPage& page = pages[i];
    if (page.figure != nullptr) RenderFigure(cr, *page.figure, margin, margin, width, height);
    if (page.lines != nullptr) TextPageOn(cr, mono, cache, *page.lines, margin, height);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> PdfPieces(const std::vector<PdfPage>& pages, size_t threads,
                                                 size_t pagesPerPiece) {
  size_t textPages = 0;
  for (const PdfPage& page : pages) textPages += page.figure == nullptr ? 1 : 0;
  const size_t per =
      pagesPerPiece > 0
          ? pagesPerPiece
          : std::max(kPagesPerPieceAtLeast, (textPages + 2 * threads - 1) / (2 * threads));
  std::vector<std::pair<size_t, size_t>> pieces;
  for (size_t at = 0; at < pages.size();) {
    size_t to = at + 1;
    if (pages[at].figure == nullptr)
      while (to < pages.size() && to - at < per && pages[to].figure == nullptr) ++to;
    pieces.push_back({at, to});
    at = to;
  }
  if (pieces.empty()) pieces.push_back({0, 0});
  return pieces;
}

void WritePdf(const std::string& path, double pageWidth, double pageHeight, double margin,
              int textColumns, const PdfMetadata& info, const std::vector<PdfPage>& pages,
              const std::vector<PdfBookmark>& bookmarks, size_t pagesPerPiece) {
  const MonoFace face(pageWidth - 2 * margin, textColumns);
  const size_t threads = std::max(1u, std::thread::hardware_concurrency());
  const std::vector<std::pair<size_t, size_t>> ranges = PdfPieces(pages, threads, pagesPerPiece);
  std::vector<std::string> pieces(ranges.size());
  std::vector<char> rendered(ranges.size(), 0);
  RunJobsOnThreads(
      ranges.size(),
      [&](size_t k) {
        rendered[k] = RenderPiece(pieces[k], face, static_cast<int>(k), pageWidth, pageHeight,
                                  margin, k == 0 ? &info : nullptr, pages, ranges[k].first,
                                  ranges[k].second);
      },
      threads);
  const std::string cannot = "cannot write the PDF " + path;
  if (std::find(rendered.begin(), rendered.end(), 0) != rendered.end())
    throw TrapError(ErrorCode::kPathFileAccess, cannot);
  // Written beside its place and put there whole, so that a failure leaves the old file.
  const std::string partial = path + ".part";
  if (!JoinPdfPieces(partial, pieces, bookmarks) ||
      std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    throw TrapError(ErrorCode::kPathFileAccess, cannot);
  }
}
