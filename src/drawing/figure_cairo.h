// A figure replayed on cairo. This is the one file of the program that includes cairo: PNG files
// here, and any cairo context (a PDF page, for instance) through RenderFigure. Roles look as
// paper_style.h says; labels are set in DejaVu Sans.
#pragma once
#include <string>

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
