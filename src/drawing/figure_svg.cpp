#include "drawing/figure_svg.h"

#include <cmath>

#include "base/files.h"
#include "drawing/paper_style.h"

namespace {

// A coordinate to the hundredth, without trailing zeros ("12", "12.5", "-0.25"). Written by
// hand: a drawing holds hundreds of thousands of them and printf would take most of its time.
void Number(std::string& out, double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) v = 0;
  long long hundredths = std::llround(v * 100);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  char digits[24];
  int n = 0;
  long long whole = hundredths / 100;
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (n > 0) out += digits[--n];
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

void Common(std::string& out, const Figure& f, FigureRole role, int group) {
  out += " class=\"";
  out += RoleName(role);
  out += '"';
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
  out.reserve(256 + 120 * (f.polylines.size() + f.circles.size() + f.labels.size()));
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  Number(out, f.width);
  out += "\" height=\"";
  Number(out, f.height);
  out += "\" viewBox=\"0 0 ";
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
      out += i == 0 ? 'M' : 'L';
      Number(out, l.points[i].x);
      out += ' ';
      Number(out, l.points[i].y);
    }
    if (l.closed) out += 'Z';
    out += "\" fill=\"";
    out += l.filled ? RoleHexColour(l.role) : "none";
    out += "\" stroke=\"";
    out += RoleHexColour(l.role);
    out += "\" stroke-width=\"";
    Number(out, l.width * RoleWeight(l.role));
    out += "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (l.dashed) out += " stroke-dasharray=\"4 3\"";
    out += "/>\n";
  }
  for (const FigureCircle& c : f.circles) {
    out += "<circle";
    Common(out, f, c.role, c.group);
    out += " cx=\"";
    Number(out, c.centre.x);
    out += "\" cy=\"";
    Number(out, c.centre.y);
    out += "\" r=\"";
    Number(out, c.radius);
    out += "\" fill=\"";
    out += c.filled ? "#ffffff" : "none";
    out += "\" stroke=\"";
    out += RoleHexColour(c.role);
    out += "\" stroke-width=\"";
    Number(out, c.width * RoleWeight(c.role));
    out += "\"/>\n";
  }
  for (const FigureLabel& l : f.labels) {
    out += "<text";
    Common(out, f, l.role, l.group);
    out += " x=\"";
    Number(out, l.at.x);
    out += "\" y=\"";
    Number(out, l.at.y);
    out += "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"";
    Number(out, l.size);
    out += "\" fill=\"";
    out += RoleHexColour(l.role);
    out += '"';
    if (l.anchor == LabelAnchor::Middle) out += " text-anchor=\"middle\"";
    if (l.anchor == LabelAnchor::End) out += " text-anchor=\"end\"";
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
