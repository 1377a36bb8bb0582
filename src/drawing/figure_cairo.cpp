#include "drawing/figure_cairo.h"

#include <cairo.h>

#include <algorithm>

#include "base/errors.h"
#include "drawing/paper_style.h"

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
