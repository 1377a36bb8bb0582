// Generated pumping systems of water as the records of a stored pump: a header of tees with a
// branch of its own at every tee, a balanced tree of tees, and a single branch. The benchmark
// of whole runs stores them in a workspace (model_gen.cpp); the tests build them straight into
// working files. With a seed the pipe lengths, rises, valves and end conditions vary from
// branch to branch, so that a family of models can be compared.
//
// Every model is what the builder would have stored: the suction pipe from node 1, the pump
// segment, tees ending their segment ("/T/"), a side branch leaving through a side out tee
// ("/S.../") whose first node is the tee's node, the path of every branch from segment 1 to its
// end segment "/E/", branch records carrying the suction conditions, all complete.
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/records.h"

struct GeneratedPump {
  std::vector<SegmentRecord> segments{1};  // index = segment number, 0 unused
  std::vector<BranchRecord> branches{1};   // index = branch number, 0 unused
  std::vector<std::string> paths{1};       // "|1|2|...|", index = branch number
  PumpRecord pump;
};

namespace generated_models {

// Pipe of specification 1 (carbon steel, schedule 40) sized for the flow: nominal size and
// inside diameter.
struct Pipe {
  const char* size;
  float diameter;
};
inline Pipe PipeFor(double gpm) {
  if (gpm <= 20) return {"2", 2.067f};
  if (gpm <= 60) return {"3", 3.068f};
  if (gpm <= 200) return {"4", 4.026f};
  if (gpm <= 500) return {"6", 6.065f};
  if (gpm <= 900) return {"8", 7.981f};
  if (gpm <= 1500) return {"10", 10.020f};
  return {"12", 11.938f};
}

// Writes the models' segments, node numbers and paths.
class Writer {
 public:
  explicit Writer(unsigned seed) : random_(seed), vary_(seed != 0) {}

  GeneratedPump pump;
  int lastNode = 1;

  // A whole number in [lo, hi], or lo for a model without a seed.
  int Pick(int lo, int hi) {
    if (!vary_ || hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(random_);
  }

  // Adds a segment of water at 60 F from node `from`; returns its number.
  int Add(const std::string& description, double pipeFt, double gpm, int32_t elevation, int from,
          const char* startDirection = "") {
    SegmentRecord s;
    AssignText(s.description, description);
    if (*startDirection) AssignText(s.startDirection, startDirection);
    AssignText(s.fluidName, "WATER");
    s.fluidNo = 1;
    s.flowGpm = static_cast<float>(gpm);
    s.temperatureF = 60;
    s.specificGravity = 1.0f;
    s.vaporPressurePsia = 0.256390f;
    s.viscosity = 1.12109f;
    s.carrierViscosity = 1.12109f;
    s.specNo = 1;
    s.pipeRoughness = 0.00015f;
    const Pipe pipe = PipeFor(gpm);
    AssignText(s.nominalSize, pipe.size);
    s.insideDiameter = pipe.diameter;
    AssignText(s.moodyZone, "T");
    s.pipeLengthFt = static_cast<float>(pipeFt);
    s.nodeElevation = elevation;
    s.fromNode = static_cast<int16_t>(from);
    s.toNode = static_cast<int16_t>(++lastNode);
    pump.segments.push_back(s);
    return static_cast<int>(pump.segments.size()) - 1;
  }

  int ToNode(int segment) const { return pump.segments[segment].toNode; }

  // The flow of each branch 1 to `branches` (10 gpm, or 5 to 40 gpm with a seed).
  void PickFlows(int branches) {
    flows.assign(branches + 1, 0.0);
    for (int b = 1; b <= branches; ++b) flows[b] = vary_ ? Pick(5, 40) : kBranchGpm;
  }
  double FlowOf(int lo, int hi) const {
    double sum = 0;
    for (int b = lo; b <= hi; ++b) sum += flows[b];
    return sum;
  }
  std::vector<double> flows;
  static constexpr double kBranchGpm = 10;

  // With a seed, "R/" when pipe for `gpm` is smaller than that of segment `upstream`: a reducer
  // begins the segment.
  std::string Reducer(int upstream, double gpm) const {
    return vary_ && PipeFor(gpm).diameter < pump.segments[upstream].insideDiameter ? "R/" : "";
  }

  // The suction pipe and the pump, the flow leaving the pump northwards.
  std::vector<int> Start(double gpm) {
    const int suction = Add("/10/G/", 10, gpm, 0, 1, "N");
    const int pumpSegment = Add("/Mn/", 0, gpm, 0, ToNode(suction));
    return {suction, pumpSegment};
  }

  // A branch's own run after `path`: its first segment leaves a tee (through when `side` is
  // false, through a side out tee eastwards otherwise), then rises in steps with gate valves
  // to a control valve the system sizes and the end, `own` segments in all (at least 4).
  void OwnRun(int b, std::vector<int> path, int own, bool side, int32_t elevation) {
    const double gpm = flows[b];
    int from = ToNode(path.back());
    const int first = Pick(3, 12);
    path.push_back(Add(side ? "/Se/" + std::to_string(first) + "/G/"
                            : "/" + Reducer(path.back(), gpm) + std::to_string(first) + "/Ne/",
                       first, gpm, elevation, from));
    // Runs of three: east then up, up then north with a valve, north then east.
    for (int i = 0; i < own - 4; ++i) {
      from = ToNode(path.back());
      const int n = Pick(10, 30);
      switch (i % 3) {
        case 0:
          path.push_back(Add("/" + std::to_string(n) + "/Nu/", n, gpm, elevation, from));
          break;
        case 1: {
          const int rise = 1 + (b + i) % 5 + Pick(0, 3);
          const bool valve = Pick(0, 3) != 0 || !vary_;
          path.push_back(Add("/" + std::to_string(rise) + "/Nn/" + (valve ? "G/" : ""), rise, gpm,
                             elevation, from));
          elevation += rise * 192;
          break;
        }
        default:
          path.push_back(Add("/" + std::to_string(n) + "/Ne/", n, gpm, elevation, from));
          break;
      }
    }
    path.push_back(Add("/V/", 0, gpm, elevation, ToNode(path.back())));
    const int last = Pick(5, 20);
    path.push_back(Add("/" + std::to_string(last) + "/C/", last, gpm, elevation,
                       ToNode(path.back())));
    path.push_back(Add("/E/", 0, gpm, elevation, ToNode(path.back())));
    Branch(b, path, elevation + (5 + b % 11 + Pick(0, 20)) * 192, 5 + b % 13 + Pick(0, 30));
  }

  void Branch(int b, const std::vector<int>& path, int32_t endLevel, double endPsig) {
    if (static_cast<int>(pump.branches.size()) <= b) {
      pump.branches.resize(b + 1);
      pump.paths.resize(b + 1);
    }
    BranchRecord& r = pump.branches[b];
    r.suctionPressurePsig = 0;
    r.suctionLevelMax = 12 * 192;
    r.suctionLevelMin = 10 * 192;
    r.endPressurePsig = static_cast<float>(endPsig);
    r.endLevel = endLevel;
    r.complete = -1;
    std::string text = "|";
    for (int n : path) text += std::to_string(n) + "|";
    pump.paths[b] = text;
  }

  GeneratedPump Finish(const std::string& name) {
    AssignText(pump.pump.userName, "BENCH");
    AssignText(pump.pump.projectNo, "BENCH");
    AssignText(pump.pump.projectName, name);
    AssignText(pump.pump.pumpingFrom, "SUCTION TANK");
    AssignText(pump.pump.pumpingTo, "CONSUMERS");
    pump.pump.lastSegmentNo = static_cast<int16_t>(pump.segments.size() - 1);
    pump.pump.lastNodeNo = static_cast<int16_t>(lastNode);
    return std::move(pump);
  }

 private:
  std::mt19937 random_;
  bool vary_;
};

}  // namespace generated_models

// A header of `branches` tees, one header segment per tee: branch b runs through header
// segments 1 to b and leaves the last of them for `own` segments of its own (the last branch
// through the end of the header). 150 branches of 40 give 6,152 segments.
inline GeneratedPump HeaderOfTees(int branches, int own, unsigned seed = 0) {
  generated_models::Writer w(seed);
  w.PickFlows(branches);
  std::vector<int> path = w.Start(w.FlowOf(1, branches));
  std::vector<int> header;
  for (int b = 1; b <= branches; ++b) {
    const bool tee = b < branches;
    const int length = w.Pick(8, 15);
    const int upstream = b == 1 ? path.back() : header.back();
    const double gpm = w.FlowOf(b, branches);
    header.push_back(w.Add("/" + w.Reducer(upstream, gpm) + std::to_string(length) +
                               (tee ? "/T/" : "/"),
                           length, gpm, 0, w.ToNode(upstream)));
  }
  for (int b = 1; b <= branches; ++b) {
    std::vector<int> branchPath = path;
    branchPath.insert(branchPath.end(), header.begin(), header.begin() + b);
    w.OwnRun(b, branchPath, own, b < branches, 0);
  }
  return w.Finish("HEADER OF TEES");
}

namespace generated_models {

// Branches lo to hi below the segment at the end of `path`: a tee segment splits them in two
// halves, the lower half going through (its first branch keeps the number lo) and the upper
// half leaving by the side; one branch alone gets its own run to `pathLength` segments.
inline void Split(Writer& w, int lo, int hi, std::vector<int> path, bool side, int pathLength) {
  if (lo == hi) {
    w.OwnRun(lo, path, std::max(4, pathLength - static_cast<int>(path.size())), side, 0);
    return;
  }
  const int mid = (lo + hi) / 2;
  const int length = w.Pick(8, 15);
  const std::string run = std::to_string(length);
  const double gpm = w.FlowOf(lo, hi);
  path.push_back(w.Add(side ? "/Se/" + run + "/Ne/T/"
                            : "/" + w.Reducer(path.back(), gpm) + run + "/T/",
                       length, gpm, 0, w.ToNode(path.back())));
  Split(w, lo, mid, path, false, pathLength);
  Split(w, mid + 1, hi, path, true, pathLength);
}

}  // namespace generated_models

// A balanced tree of tees with `branches` branches, every path `pathLength` segments long.
inline GeneratedPump BalancedTree(int branches, int pathLength, unsigned seed = 0) {
  generated_models::Writer w(seed);
  w.PickFlows(branches);
  std::vector<int> path = w.Start(w.FlowOf(1, branches));
  generated_models::Split(w, 1, branches, path, false, pathLength);
  return w.Finish("BALANCED TREE");
}

// One branch of `segments` segments: the suction pipe, the pump and its own run.
inline GeneratedPump OneBranch(int segments, unsigned seed = 0) {
  generated_models::Writer w(seed);
  w.PickFlows(1);
  w.OwnRun(1, w.Start(w.FlowOf(1, 1)), std::max(4, segments - 2), false, 0);
  return w.Finish("ONE BRANCH");
}

// Writes the four files of a pump at `base` (base + ".REC", ".BRN", ".DAT", ".DB").
inline void WriteGeneratedPump(const GeneratedPump& g, const std::string& base) {
  auto put = [](const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
  };
  std::string rec, brn, dat;
  for (size_t n = 1; n < g.segments.size(); ++n) rec += PackSegment(g.segments[n]);
  for (size_t n = 1; n < g.branches.size(); ++n) brn += PackBranch(g.branches[n]);
  for (size_t n = 1; n < g.paths.size(); ++n) dat += g.paths[n] + "\r\n";
  put(base + ".REC", rec);
  put(base + ".BRN", brn);
  put(base + ".DAT", dat);
  put(base + ".DB", PackPump(g.pump));
}
