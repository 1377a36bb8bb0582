// Speed of the drawing of the piping on the largest model: 150 branches of about 40 segments
// each (some 6,000 segments), read from the working files, placed, checked and drawn, as an SVG
// text (the `torvex drawing` verb) and on the 80x25 screen (F6). Each is to take 50 ms or less.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "drawing/figure_canvas.h"
#include "drawing/figure_svg.h"
#include "drawing/piping_drawing.h"
#include "model/model_ops.h"
#include "platform/headless_console.h"

namespace {

constexpr int kBranches = 150;
constexpr int kSegmentsPerBranch = 40;

// Working files of 150 branches: branch 1 a header of 40 segments, every later branch leaving
// an earlier one by a side out tee and running 40 segments of pipe, valves, elbows and risers,
// with its node elevations typed as its runs rise and fall.
struct LargeModel {
  std::filesystem::path dir;
  HeadlessConsole console;
  Program p;

  LargeModel() {
    dir = std::filesystem::temp_directory_path() / ("torvex_drawing_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    p.console = &console;
    UseNewPumpFiles(p, dir.string() + "/");
    OpenWorkingFiles(p);
    // Each branch runs as a staircase of two compass directions at right angles.
    const char* stairs[4][2] = {{"Nn", "Ne"}, {"Ne", "Ns"}, {"Ns", "Nw"}, {"Nw", "Nn"}};
    const char* valves[] = {"G", "B", "C", "Y"};
    int segment = 0, node = 1;
    struct Tee {
      int node;
      int32_t elevation;
      std::string path;
    };
    std::vector<Tee> tees;  // the side out tee nodes of the earlier branches
    for (int b = 1; b <= kBranches; ++b) {
      std::string path = "|";
      int from = 1;
      int32_t elevation = 0;
      std::string direction = "E";
      if (b > 1) {
        const Tee& t = tees[static_cast<size_t>((b * 7) % tees.size())];
        path = t.path;
        from = t.node;
        elevation = t.elevation;
      }
      for (int k = 0; k < kSegmentsPerBranch; ++k) {
        SegmentRecord s;
        ++segment;
        s.fromNode = static_cast<int16_t>(from);
        s.toNode = static_cast<int16_t>(++node);
        s.nodeElevation = elevation;
        AssignText(s.startDirection, direction);
        AssignText(s.nominalSize, k < 20 ? "6" : "4");
        std::string d;
        if (k == 0 && b > 1) d = std::string("/S") + static_cast<char>(stairs[b % 4][0][1]) + "/";
        if (k == 0 && b == 1) d = "/Mn/";
        if (k % 10 == 5) {
          // A riser: up, 8 ft, and back on the level.
          d += "/6/Nu/";
          AssignText(s.description, d);
          WriteSegment(p, segment, s);
          path += std::to_string(segment) + "|";
          from = node;
          ++segment;
          s.fromNode = static_cast<int16_t>(from);
          s.toNode = static_cast<int16_t>(++node);
          AssignText(s.startDirection, "U");
          AssignText(s.description, "/8/Ne/");
          WriteSegment(p, segment, s);
          elevation += 8 * 192;
          direction = "E";
        } else {
          d += "/" + std::to_string(5 + (k * 3) % 17) + "/" + valves[k % 4] + "/4/" + stairs[b % 4][k % 2] + "/";
          if (d.size() > 40) d = d.substr(0, d.rfind('/', 39) + 1);
          AssignText(s.description, d);
          WriteSegment(p, segment, s);
          direction = std::string(stairs[b % 4][k % 2] + 1, 1);
          direction[0] = static_cast<char>(direction[0] - 'a' + 'A');
        }
        path += std::to_string(segment) + "|";
        from = node;
        if (k % 8 == 3) tees.push_back(Tee{node, elevation, path});
      }
      SegmentRecord end;
      ++segment;
      end.fromNode = static_cast<int16_t>(from);
      end.toNode = static_cast<int16_t>(node + 1);
      end.nodeElevation = elevation;
      AssignText(end.description, "/E/");
      AssignText(end.startDirection, direction);
      WriteSegment(p, segment, end);
      path += std::to_string(segment) + "|";
      BranchRecord r;
      r.complete = -1;
      r.endLevel = elevation + 5 * 192;
      WriteBranch(p, b, r);
      p.model.branchPaths[static_cast<size_t>(b)] = path;
    }
    p.model.branchCount = kBranches;
    p.model.recordInBuffer = segment / 2;
  }
  ~LargeModel() {
    CloseWorkingFiles(p);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_DrawingAsSvg(benchmark::State& state) {
  LargeModel m;
  IsometricOptions o;
  o.title = "PIPING ISOMETRIC";
  size_t segments = 0, bytes = 0;
  for (auto _ : state) {
    const PipingDrawing d = DrawPiping(m.p, o);
    const std::string svg = FigureSvg(d.figure);
    segments = d.geometry.segments.size();
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["svg_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_DrawingAsSvg)->Unit(benchmark::kMillisecond);

void BM_DrawingOnTheScreen(benchmark::State& state) {
  LargeModel m;
  IsometricOptions o;
  o.width = 960;
  o.height = 576;
  o.title = "PIPING ISOMETRIC";
  o.listMismatches = false;
  o.highlightSegment = m.p.model.recordInBuffer;
  for (auto _ : state) {
    const PipingDrawing d = DrawPiping(m.p, o);
    ShowFigureOnScreen(d.figure, m.console.screen, 1, 24, 0);
    benchmark::DoNotOptimize(m.console.screen.cells[0].ch);
  }
}
BENCHMARK(BM_DrawingOnTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
