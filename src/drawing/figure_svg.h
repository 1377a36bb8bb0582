// A figure as SVG text. Every polyline is one <path>, every circle one <circle>, every label one
// <text>, each with class="<role name>" and, when it belongs to a group, data-group="<n>" and
// data-name="<group name>", so that a reader of the file finds each pipe run, symbol and node.
// Colours and weights are those of paper_style.h.
#pragma once
#include <string>

#include "drawing/figure.h"

std::string FigureSvg(const Figure& f);
// Writes FigureSvg to a file; raises TrapError as WriteWholeFile does.
void WriteFigureSvg(const Figure& f, const std::string& path);
