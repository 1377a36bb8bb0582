/*
 * Turns a figure into SVG text by appending to one string: the header and a white ground, then
 * polylines, circles and labels. SVG paints elements in document order, so the order of these
 * loops decides what covers what. The helpers append attributes to the element being written, each
 * with its own leading space, and all coordinates and sizes pass through one number writer. The
 * file is written only after the whole text has been built.
 */
#include "drawing/figure_svg.h"

#include <cmath>

#include "base/files.h"
#include "drawing/paper_style.h"

namespace {

// A coordinate to the hundredth, without trailing zeros ("12", "12.5", "-0.25"). Written by
// hand: a drawing holds hundreds of thousands of them and printf would take most of its time.
void Number(std::string& out, double v) {
  // NaN, infinities and huge values become 0, which keeps `v * 100` within the range of long long.
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) v = 0;
  // The sign is taken after rounding, so -0.004 gives "0" and not "-0".
  long long hundredths = std::llround(v * 100);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  char digits[24];
  int n = 0;
  long long whole = hundredths / 100;
  // Digits come out lowest first and are then copied in reverse; the do loop runs at least once,
  // so 0.25 keeps its leading zero.
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (n > 0) out += digits[--n];
  // 12.5 is 1250 hundredths, cents 50, written ".5"; 12.05 has cents 5, written ".05".
  const int cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
}

void Escaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Only printable ASCII goes into the file; anything else would not be valid UTF-8.
        out += (c >= 32 && c < 127) ? c : '?';
    }
  }
}

// ` name="value"` for a number and for a text that needs no escaping.
void NumberAttr(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  Number(out, value);
  out += '"';
}

void TextAttr(std::string& out, const char* name, const char* value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

// The stroke of a role at a width.
void Stroke(std::string& out, FigureRole role, double width) {
  TextAttr(out, "stroke", RoleHexColour(role));
  NumberAttr(out, "stroke-width", width * RoleWeight(role));
}

void Common(std::string& out, const Figure& f, FigureRole role, int group) {
  out += " class=\"";
  out += RoleName(role);
  out += '"';
  // A group number of 0 or out of range leaves just the class; number 1 is `groups[0]`.
  if (group > 0 && group <= static_cast<int>(f.groups.size())) {
    out += " data-group=\"";
    out += std::to_string(group);
    out += "\" data-name=\"";
    Escaped(out, f.groups[static_cast<size_t>(group - 1)].name);
    out += '"';
  }
}

}  // namespace

std::string FigureSvg(const Figure& f) {
  std::string out;
  // Only an estimate to save regrowth; long polylines may take the string past it.
  out.reserve(256 + 120 * (f.polylines.size() + f.circles.size() + f.labels.size()));
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  NumberAttr(out, "width", f.width);
  NumberAttr(out, "height", f.height);
  // The viewBox has the same numbers as width and height, so one figure unit is one SVG user unit.
  out += " viewBox=\"0 0 ";
  Number(out, f.width);
  out += ' ';
  Number(out, f.height);
  out += "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const FigurePolyline& l : f.polylines) {
    if (l.points.empty()) continue;
    out += "<path";
    Common(out, f, l.role, l.group);
    out += " d=\"";
    for (size_t i = 0; i < l.points.size(); ++i) {
      // The command letters also separate the points: (40, 360) and (200, 300) give "M40 360L200
      // 300".
      out += i == 0 ? 'M' : 'L';
      Number(out, l.points[i].x);
      out += ' ';
      Number(out, l.points[i].y);
    }
    if (l.closed) out += 'Z';
    out += '"';
    TextAttr(out, "fill", l.filled ? RoleHexColour(l.role) : "none");
    Stroke(out, l.role, l.width);
    out += " stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (l.dashed) out += " stroke-dasharray=\"4 3\"";
    out += "/>\n";
  }
  for (const FigureCircle& c : f.circles) {
    out += "<circle";
    Common(out, f, c.role, c.group);
    NumberAttr(out, "cx", c.centre.x);
    NumberAttr(out, "cy", c.centre.y);
    NumberAttr(out, "r", c.radius);
    // The fill is the white of the ground, so a filled circle hides the lines running under it.
    TextAttr(out, "fill", c.filled ? "#ffffff" : "none");
    Stroke(out, c.role, c.width);
    out += "/>\n";
  }
  for (const FigureLabel& l : f.labels) {
    out += "<text";
    Common(out, f, l.role, l.group);
    NumberAttr(out, "x", l.at.x);
    NumberAttr(out, "y", l.at.y);
    TextAttr(out, "font-family", "DejaVu Sans, sans-serif");
    NumberAttr(out, "font-size", l.size);
    TextAttr(out, "fill", RoleHexColour(l.role));
    // Start is the SVG default and needs no attribute.
    if (l.anchor == LabelAnchor::Middle) TextAttr(out, "text-anchor", "middle");
    if (l.anchor == LabelAnchor::End) TextAttr(out, "text-anchor", "end");
    out += '>';
    Escaped(out, l.text);
    out += "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

void WriteFigureSvg(const Figure& f, const std::string& path) {
  WriteWholeFile(path, FigureSvg(f));
}
