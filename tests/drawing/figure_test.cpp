#include "drawing/figure.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/temp_dir.h"
#include "base/files.h"
#include "drawing/figure_cairo.h"
#include "drawing/figure_canvas.h"
#include "drawing/figure_svg.h"
#include "svg_reader.h"

namespace {

// A pipe with a valve on it, a node circle with its number, and a caption that needs escaping.
Figure SmallFigure() {
  Figure f = NewFigure(200, 100);
  int pipe = AddGroup(f, FigureRole::Pipe, "pipe 1");
  AddPolyline(f, FigureRole::Pipe, {{10, 50}, {190, 50}}, pipe, 2);
  int valve = AddGroup(f, FigureRole::Valve, "valve G");
  FigurePolyline& tie = AddPolyline(
      f, FigureRole::Valve, {{90, 44}, {110, 56}, {110, 44}, {90, 56}}, valve);
  tie.closed = true;
  AddLabel(f, FigureRole::Valve, {100, 40}, "G", 8, LabelAnchor::Middle, valve);
  int node = AddGroup(f, FigureRole::Node, "node 1");
  AddCircle(f, FigureRole::Node, {10, 50}, 6, node, true);
  AddLabel(f, FigureRole::Node, {10, 53}, "1", 8, LabelAnchor::Middle, node);
  AddLabel(f, FigureRole::Title, {100, 90}, "A & B <pipe>", 10, LabelAnchor::Middle);
  return f;
}

}  // namespace

TEST(FigureSvg, ReadsBackAsXmlWithRolesGroupsAndTexts) {
  SvgDocument doc = ReadSvg(FigureSvg(SmallFigure()));
  ASSERT_TRUE(doc.wellFormed) << doc.error;
  const SvgElement& svg = doc.elements.front();
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.Attr("width"), "200");
  EXPECT_EQ(svg.Attr("viewBox"), "0 0 200 100");

  auto pipes = doc.All("path", "pipe");
  ASSERT_EQ(pipes.size(), 1u);
  EXPECT_EQ(pipes[0]->Attr("d"), "M10 50L190 50");
  EXPECT_EQ(pipes[0]->Attr("data-name"), "pipe 1");
  auto valves = doc.All("path", "valve");
  ASSERT_EQ(valves.size(), 1u);
  EXPECT_EQ(valves[0]->Attr("d").back(), 'Z');
  EXPECT_EQ(valves[0]->Attr("data-group"), "2");

  // Coordinates to the hundredth, without trailing zeros; what is not a number becomes 0.
  Figure numbers = NewFigure(1, 1);
  AddPolyline(numbers, FigureRole::Grid, {{-0.004, 12.5}, {-0.25, 3.999}, {1e20, 100.07}});
  EXPECT_EQ(ReadSvg(FigureSvg(numbers)).All("path", "grid").at(0)->Attr("d"), "M0 12.5L-0.25 4L0 100.07");

  auto nodes = doc.All("circle", "node");
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->Attr("fill"), "#ffffff");
  EXPECT_EQ(nodes[0]->Attr("r"), "6");

  auto texts = doc.All("text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->text, "1");
  EXPECT_EQ(texts[1]->Attr("text-anchor"), "middle");
  EXPECT_EQ(texts[2]->text, "A & B <pipe>");
  EXPECT_EQ(texts[2]->Attr("class"), "title");
  EXPECT_EQ(texts[2]->Attr("data-group"), "");
}

TEST(FigureSvg, RendersWithRsvgConvertAndCairoWritesPng) {
  TempDir dir("figure");
  const std::string svg = dir.Path() + "small.svg", png = dir.Path() + "small.png";
  WriteFigureSvg(SmallFigure(), svg);
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
    const std::string command = "rsvg-convert -o '" + dir.Path() + "rsvg.png' '" + svg + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(dir.Path() + "rsvg.png").substr(1, 3), "PNG");
  }

  WriteFigurePng(SmallFigure(), png, 2);
  const std::string bytes = ReadWholeFile(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The IHDR chunk: width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 400u);
  EXPECT_EQ(be32(20), 200u);

  EXPECT_EQ(ErrorCodeOf([&] { WriteFigurePng(SmallFigure(), dir.Path() + "no/such/dir.png"); }),
            ErrorCode::kPathFileAccess);
}

TEST(FigureCanvas, DrawsLinesInTheBandAndLabelsInFreeCells) {
  TextScreen s;
  ClearScreen(s, 7, 1);
  for (int col = 1; col <= kScreenCols; ++col) CellAt(s, 25, col) = Cell{'x', 0x1E};
  // A figure of the screen's own proportions: 80 x 48 units, one unit to a block.
  Figure f = NewFigure(320, 192);
  AddPolyline(f, FigureRole::Pipe, {{0, 100}, {319, 100}});
  AddLabel(f, FigureRole::Label, {40, 40}, "12 FT", 8);
  AddLabel(f, FigureRole::Node, {48, 40}, "7", 8);   // a node number wins its cell
  AddLabel(f, FigureRole::Label, {200, 40}, "NOT ON SCREEN AT ALL BECAUSE IT RUNS OFF THE RIGHT EDGE OF THE PAGE", 8);
  ShowFigureOnScreen(f, s, 1, 24);

  // The pipe: canvas row 100 lies in text row 13, in the lower half of its cells.
  int white = 0;
  for (int col = 1; col <= kScreenCols; ++col) {
    const Cell& c = CellAt(s, 13, col);
    white += (c.attr & 0x0F) == RoleScreenColour(FigureRole::Pipe) && c.ch == 220;
  }
  EXPECT_GE(white, 78);
  EXPECT_EQ(CellAt(s, 5, 1).ch, ' ');
  EXPECT_EQ(CellAt(s, 5, 1).attr, 0x00);  // the ground is black

  // The node number stands at its column; the length label that overlaps it is left out.
  EXPECT_EQ(ScreenChars(s, 5, 13, 1), "7");
  EXPECT_EQ(CellAt(s, 5, 13).attr, Attribute(RoleScreenColour(FigureRole::Node), 0));
  EXPECT_EQ(ScreenChars(s, 5, 11, 2), "  ");
  EXPECT_EQ(ScreenChars(s, 5, 51, 3), "   ");

  // The row below the band is untouched.
  EXPECT_EQ(ScreenChars(s, 25, 1, 3), "xxx");
}

TEST(FigureCanvas, EmptyFigureLeavesABlankBand) {
  TextScreen s;
  ClearScreen(s, 7, 1);
  ShowFigureOnScreen(Figure{}, s, 3, 4);
  EXPECT_EQ(CellAt(s, 3, 40).attr, 0x00);
  EXPECT_EQ(CellAt(s, 2, 40).attr, Attribute(7, 1));
  EXPECT_EQ(CellAt(s, 5, 40).attr, Attribute(7, 1));
}
