/*
 * Turns a placed piping model into a single-line figure on one page. IsometricDrawing makes a
 * Builder and calls Build, which first marks the segments that failed the elevation check and fits
 * the projected model between the margins, since later positions go through that scale and offset.
 * It then draws the north arrow, node circles, suction tank and finally each branch item by item.
 * Labels and circles compete for room through one shared Occupancy, so whatever is drawn earlier
 * gets the better place and a later label may be moved or dropped.
 */
#include "drawing/isometric.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/numbers.h"
#include "model/direction_codes.h"

namespace {

constexpr double kCos30 = 0.86602540378443864676;
constexpr double kSin30 = 0.5;
constexpr double kMargin = 48;      // page units around the drawing
constexpr double kSymbol = 7;       // half the length of a symbol along its pipe
constexpr double kLabelSize = 8;    // length labels, branch numbers, size changes
constexpr double kNodeSize = 7;     // node numbers
constexpr double kLineSpacing = 12;  // the warning list

// A page vector, used both as a unit direction and as an offset in page units; y grows downward.
struct Vec {
  double x = 0, y = 0;
};

// A vector too short to have a direction becomes "right", so a zero-length run still gives a
// usable direction instead of a division by zero.
Vec Unit(Vec v) {
  const double n = std::hypot(v.x, v.y);
  if (n < 1e-12) return Vec{1, 0};
  return Vec{v.x / n, v.y / n};
}

FigurePoint At(FigurePoint p, Vec d, double t) {
  return FigurePoint{p.x + d.x * t, p.y + d.y * t};
}

// The point t along d and s along n. Symbols are built from it in the pipe's own axes, so one set
// of numbers serves every pipe direction.
FigurePoint At(FigurePoint p, Vec d, double t, Vec n, double s) {
  return FigurePoint{p.x + d.x * t + n.x * s, p.y + d.y * t + n.y * s};
}

// The boxes of the labels and node circles placed so far, in a grid of buckets.
class Occupancy {
 public:
  // Looks only in the buckets the box touches. That is enough because Take enters a box in every
  // bucket it covers, so two overlapping boxes share at least one. A neighbour that spans several
  // buckets may be tested more than once, which does not change the answer.
  bool Free(const FigureBox& b) const {
    for (int gx = Bucket(b.left); gx <= Bucket(b.right); ++gx)
      for (int gy = Bucket(b.top); gy <= Bucket(b.bottom); ++gy) {
        auto it = buckets_.find(Key(gx, gy));
        if (it == buckets_.end()) continue;
        for (size_t i : it->second)
          if (BoxesOverlap(b, boxes_[i])) return false;
      }
    return true;
  }
  // Records the box without testing it, so callers can also reserve room that is already partly
  // used. A box from x 30 to x 70 goes into columns 0, 1 and 2.
  void Take(const FigureBox& b) {
    const size_t i = boxes_.size();
    boxes_.push_back(b);
    for (int gx = Bucket(b.left); gx <= Bucket(b.right); ++gx)
      for (int gy = Bucket(b.top); gy <= Bucket(b.bottom); ++gy) buckets_[Key(gx, gy)].push_back(i);
  }

 private:
  static constexpr double kBucket = 32;
  // Rounds down rather than toward zero, so -5 falls in bucket -1 and not in bucket 0 with +5.
  static int Bucket(double v) { return static_cast<int>(std::floor(v / kBucket)); }
  // gx fills the upper 32 bits and gy the lower. The unsigned cast matters for a negative gy: sign
  // extension would otherwise flip the bits that hold gx.
  static long long Key(int gx, int gy) { return (static_cast<long long>(gx) << 32) ^ static_cast<unsigned>(gy); }
  std::vector<FigureBox> boxes_;
  std::unordered_map<long long, std::vector<size_t>> buckets_;
};

// Holds the model, geometry and options by reference, so they must outlive it. It is filled as an
// aggregate in member order, so a member added or moved here also changes the initializer in
// IsometricDrawing.
struct Builder {
  const PipingModel& m;
  const ModelGeometry& g;
  const IsometricOptions& o;
  Figure f;
  Occupancy taken;
  // Model to page: the isometric point, scaled and moved onto the page.
  double scale = 1, dx = 0, dy = 0;
  std::vector<char> mismatched;  // segment number -> 1 when the check found it wrong

  // Meaningful only after FitToPage has set scale, dx and dy; before that it returns the bare
  // projection.
  FigurePoint Page(const Point3& p) const {
    const FigurePoint q = IsometricPoint(p);
    return FigurePoint{dx + q.x * scale, dy + q.y * scale};
  }
  // The page direction of a direction code (unit length); right for no code.
  static Vec PageDirection(std::string_view code) {
    // The projection is linear and has no offset of its own, so projecting the vector gives its
    // page direction. The scale is the same in x and y and cannot turn it.
    const FigurePoint q = IsometricPoint(DirectionVector(code));
    return Unit(Vec{q.x, q.y});
  }

  // Puts a label at the first of the candidate offsets where it overlaps no other; false when
  // none is free (the label is left out).
  bool Place(FigureLabel label, const std::vector<Vec>& offsets) {
    // The offsets count from the position the caller gave, which has to be kept because label.at
    // is overwritten at each try.
    const FigurePoint base = label.at;
    for (const Vec& off : offsets) {
      label.at = FigurePoint{base.x + off.x, base.y + off.y};
      const FigureBox box = LabelBox(label);
      // A candidate that leaves the page is passed over just like one that is already occupied.
      if (box.left < 0 || box.right > f.width || box.top < 0 || box.bottom > f.height) continue;
      if (!taken.Free(box)) continue;
      taken.Take(box);
      f.labels.push_back(label);
      return true;
    }
    return false;
  }

  // Offsets to either side of a run of page direction d, nearest first.
  static std::vector<Vec> BesideRun(Vec d, double size) {
    const Vec n{-d.y, d.x};
    std::vector<Vec> out;
    // The distances are 1.5, 2.5 and 4 times the size, or 12, 20 and 32 units for size 8. The
    // extra 0.35 of the size lowers the baseline so that the text is centred on its place: for a
    // run to the right the first two offsets are 9.2 above and 14.8 below.
    for (double k : {1.0, 2.0, 3.5}) {
      const double s = (0.5 + k) * size;
      out.push_back(Vec{-n.x * s, -n.y * s + 0.35 * size});
      out.push_back(Vec{n.x * s, n.y * s + 0.35 * size});
    }
    return out;
  }

  // Finds the bounds of the projected points, then the scale and shift that centre them in the
  // space left by the margins, the title and bottomReserve. Symbols and labels have fixed page
  // sizes and are not measured, so the margin is what leaves room for them at the edges.
  void FitToPage(double bottomReserve) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    auto take = [&](const Point3& p) {
      const FigurePoint q = IsometricPoint(p);
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    };
    for (const PlacedSegment& s : g.segments) {
      take(s.start);
      for (const PlacedItem& i : s.items) take(i.end);
    }
    // The liquid levels of the vessels are part of the picture.
    if (!g.segments.empty()) {
      const Point3& start = g.segments.front().start;
      // Levels are divided by 192 to become a height in feet, as z is: 1920 gives 10. The same
      // conversion is used wherever a tank is drawn, and the two must agree or the tank could fall
      // outside the fitted area.
      take(Point3{start.x, start.y, m.suctionLevelMax / 192.0});
    }
    for (const PipingBranch& b : m.branches) {
      const PlacedSegment* last = b.segments.empty() ? nullptr : FindPlaced(g, b.segments.back());
      // The end level counts only for a complete branch, matching the choice made when the end
      // vessel is drawn.
      if (last != nullptr && b.complete) take(Point3{last->end.x, last->end.y, b.endLevel / 192.0});
    }
    // With no points the bounds are still reversed; a single point at the origin keeps the
    // arithmetic below finite.
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    const double top = kMargin + (o.title.empty() ? 0 : 20);
    // At least one unit, so a page smaller than its margins cannot give a zero or negative scale.
    const double w = std::max(1.0, f.width - 2 * kMargin);
    const double h = std::max(1.0, f.height - top - kMargin - bottomReserve);
    const double spanX = maxX - minX, spanY = maxY - minY;
    // The smaller ratio wins so that both directions fit. On an 1100 by 800 page without title or
    // warnings the space is 1004 by 704; spans of 50 and 20 give 20.08 and 35.2, so the scale is
    // 20.08. A direction with no span sets no limit, and a model with neither span keeps 1.
    scale = 1;
    if (spanX > 1e-9 || spanY > 1e-9)
      scale = std::min(spanX > 1e-9 ? w / spanX : 1e300, spanY > 1e-9 ? h / spanY : 1e300);
    // Half of the unused space goes on each side, and subtracting the scaled minimum brings the
    // lowest coordinate to that edge.
    dx = kMargin + (w - spanX * scale) / 2 - minX * scale;
    dy = top + (h - spanY * scale) / 2 - minY * scale;
  }

  void Pipe(const PlacedSegment& s, const PlacedItem& item) {
    FigureRole role = FigureRole::Pipe;
    const bool vertical = std::fabs(item.end.z - item.start.z) > 1e-9;
    // The highlight wins over the mismatch colour. A mismatch is shown only on the vertical pipes
    // of its segment, since those are the ones that change elevation.
    if (s.number == o.highlightSegment) {
      role = FigureRole::Highlight;
    } else if (vertical && mismatched[static_cast<size_t>(s.number)]) {
      role = FigureRole::Mismatch;
    }
    const FigurePoint a = Page(item.start), b = Page(item.end);
    const int group = AddGroup(f, role, "pipe " + item.text + " ft, segment " + NumberText(s.number));
    AddPolyline(f, role, {a, b}, group, 1.5);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const Vec d = Unit(Vec{b.x - a.x, b.y - a.y});
    // Pipes under 28 units get no arrow. The head is 6 long and centred on the third point: on a
    // 90-unit pipe it runs from 27 to 33.
    if (length >= 4 * kSymbol) {
      // A flow arrow a third of the way along.
      const FigurePoint tip = At(a, d, length / 3 + 3);
      const Vec n{-d.y, d.x};
      FigurePolyline& head = AddPolyline(
          f, FigureRole::Arrow, {tip, At(tip, d, -6, n, 2.5), At(tip, d, -6, n, -2.5)}, group, 0.5);
      head.closed = true;
      head.filled = true;
    }
    FigureLabel label;
    label.role = FigureRole::Label;
    label.at = At(a, d, length / 2);
    label.text = item.text + "'";
    label.size = kLabelSize;
    label.anchor = LabelAnchor::Middle;
    label.group = group;
    // The result is ignored on purpose of the layout: a length that finds no free place is simply
    // not shown, while its pipe stays.
    Place(label, BesideRun(d, kLabelSize));
  }

  void BowTie(FigurePoint p, Vec d, FigureRole role, int group) {
    const Vec n{-d.y, d.x};
    // The corners are listed crosswise, so the two long sides are diagonals that meet at p and the
    // closed outline forms two triangles instead of a rectangle.
    FigurePolyline& tie = AddPolyline(
        f, role,
        {At(p, d, -kSymbol, n, 0.6 * kSymbol), At(p, d, kSymbol, n, -0.6 * kSymbol),
         At(p, d, kSymbol, n, 0.6 * kSymbol), At(p, d, -kSymbol, n, -0.6 * kSymbol)},
        group);
    tie.closed = true;
  }

  // Draws one component at the start point of its item. din is the direction in which the flow
  // arrives, taken from the item before, and dout the one in which it leaves; with no direction
  // before it, both are the item's own.
  void Symbol(const PlacedItem& item, const std::string& before, const PlacedSegment& s) {
    const FigurePoint p = Page(item.start);
    const Vec din = PageDirection(before.empty() ? item.direction : before);
    const Vec dout = PageDirection(item.direction);
    const Vec n{-din.y, din.x};
    const int c = item.component;
    const char letter = ComponentLetter(c);
    auto group = [&](FigureRole role, const std::string& what) {
      return AddGroup(f, role, what + " " + std::string(1, letter) + ", segment " + NumberText(s.number));
    };
    // This is a range test on the component codes, so it depends on their order: a code added
    // between these two would be drawn as a bow-tie with its letter.
    if (c >= Component::kButterflyValve && c <= Component::kBallValve) {
      const int gr = group(FigureRole::Valve, "valve");
      BowTie(p, din, FigureRole::Valve, gr);
      FigureLabel l;
      l.role = FigureRole::Valve;
      l.at = p;
      l.text = std::string(1, letter);
      l.size = kLabelSize;
      l.anchor = LabelAnchor::Middle;
      l.group = gr;
      // The letter goes 13.3 units to either side of the pipe, clear of the bow-tie's half width
      // of 4.2. If both places are taken the letter is left out.
      Place(l, {{-n.x * 1.9 * kSymbol, -n.y * 1.9 * kSymbol + 3}, {n.x * 1.9 * kSymbol, n.y * 1.9 * kSymbol + 3}});
      if (c == Component::kLiftCheckValve || c == Component::kSwingCheckValve) {
        // The check valve's arrow: the one way the flow may pass.
        const FigurePoint a = At(p, din, -kSymbol, n, 1.3 * kSymbol);
        const FigurePoint b = At(p, din, kSymbol, n, 1.3 * kSymbol);
        AddPolyline(f, FigureRole::Valve, {a, b}, gr);
        AddPolyline(f, FigureRole::Valve, {At(b, din, -3, n, 2), b, At(b, din, -3, n, -2)}, gr);
      }
      return;
    }
    switch (c) {
      case Component::kElbow90:
      case Component::kElbow45: {
        const int gr = group(FigureRole::Fitting, "elbow");
        // The bend is drawn at p itself, 4.9 units back along the incoming run and 4.9 forward
        // along the outgoing one, so the corner shows the true page angle.
        AddPolyline(f, FigureRole::Fitting, {At(p, din, -kSymbol * 0.7), p, At(p, dout, kSymbol * 0.7)}, gr, 2);
        return;
      }
      case Component::kThruTee: {
        // The run goes through; the stub shows the outlet the other leg takes.
        const int gr = group(FigureRole::Fitting, "thru tee");
        AddPolyline(f, FigureRole::Fitting, {At(p, din, -kSymbol * 0.7), At(p, din, kSymbol * 0.7)}, gr, 2);
        AddPolyline(f, FigureRole::Fitting, {p, At(p, n, kSymbol)}, gr, 2);
        return;
      }
      case Component::kSideOutTee: {
        const int gr = group(FigureRole::Fitting, "side out tee");
        AddPolyline(f, FigureRole::Fitting, {At(p, din, -kSymbol * 0.7), At(p, din, kSymbol)}, gr, 2);
        AddPolyline(f, FigureRole::Fitting, {p, At(p, dout, kSymbol * 0.7)}, gr, 2);
        return;
      }
      case Component::kReducer:
      case Component::kIncreaser: {
        const int gr = group(FigureRole::Fitting, c == Component::kReducer ? "reducer" : "increaser");
        const double wide = 0.7 * kSymbol, narrow = 0.35 * kSymbol;
        // w0 is the half width where the flow enters and w1 where it leaves: 4.9 to 2.45 for a
        // reducer, the reverse for an increaser.
        const double w0 = c == Component::kReducer ? wide : narrow;
        const double w1 = c == Component::kReducer ? narrow : wide;
        FigurePolyline& cone = AddPolyline(
            f, FigureRole::Fitting,
            {At(p, din, -kSymbol * 0.6, n, w0), At(p, din, kSymbol * 0.6, n, w1),
             At(p, din, kSymbol * 0.6, n, -w1), At(p, din, -kSymbol * 0.6, n, -w0)},
            gr);
        cone.closed = true;
        return;
      }
      case Component::kPump: {
        const int gr = group(FigureRole::Machine, "pump");
        AddCircle(f, FigureRole::Machine, p, 1.4 * kSymbol, gr, true);
        AddPolyline(f, FigureRole::Machine, {At(p, dout, 1.4 * kSymbol), At(p, dout, 2.4 * kSymbol)}, gr, 2);
        AddLabel(f, FigureRole::Machine, FigurePoint{p.x, p.y + 3}, "P", kLabelSize, LabelAnchor::Middle, gr);
        // The pump's letter belongs inside its circle and so bypasses Place; reserving the whole
        // circle keeps later labels off it.
        taken.Take(FigureBox{p.x - 1.4 * kSymbol, p.y - 1.4 * kSymbol, p.x + 1.4 * kSymbol, p.y + 1.4 * kSymbol});
        return;
      }
      case Component::kEquipment: {
        const int gr = group(FigureRole::Machine, "equipment");
        const double h = 1.4 * kSymbol;
        FigurePolyline& box = AddPolyline(
            f, FigureRole::Machine,
            {{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}}, gr);
        box.closed = true;
        AddLabel(f, FigureRole::Machine, FigurePoint{p.x, p.y + 3}, "EQ", kLabelSize * 0.8, LabelAnchor::Middle, gr);
        taken.Take(FigureBox{p.x - h, p.y - h, p.x + h, p.y + h});
        return;
      }
      case Component::kControlValve: {
        // The body on its run (which may be a foot long in a vertical run) and the actuator
        // on its stem.
        const int gr = group(FigureRole::Valve, "control valve");
        const FigurePoint mid = Page(Point3{(item.start.x + item.end.x) / 2, (item.start.y + item.end.y) / 2,
                                            (item.start.z + item.end.z) / 2});
        BowTie(mid, din, FigureRole::Valve, gr);
        // Of the two normals, takes the one pointing up the page, where y is negative. On a
        // vertical run both normals are level and this test cannot choose, hence the fixed
        // direction below.
        Vec up = n.y < 0 ? n : Vec{-n.x, -n.y};
        if (std::fabs(din.x) < 1e-6) up = Vec{-1, 0};  // on a vertical run the stem points left
        const FigurePoint top = At(mid, up, 1.6 * kSymbol);
        AddPolyline(f, FigureRole::Valve, {mid, top}, gr);
        // The actuator is a trapezoid on top of the stem, 9.8 units wide at its foot and 5.6 wide
        // at 4.2 units further out.
        AddPolyline(f, FigureRole::Valve,
                    {At(top, up, 0, din, -0.7 * kSymbol), At(top, up, 0.6 * kSymbol, din, -0.4 * kSymbol),
                     At(top, up, 0.6 * kSymbol, din, 0.4 * kSymbol), At(top, up, 0, din, 0.7 * kSymbol)},
                    gr).closed = true;
        return;
      }
      case Component::kNode: {
        const int gr = group(FigureRole::Fitting, "node");
        // Only a tick across the pipe; the numbered circle comes from Node, which works from the
        // segments' end nodes.
        AddPolyline(f, FigureRole::Fitting, {At(p, n, -0.5 * kSymbol), At(p, n, 0.5 * kSymbol)}, gr);
        return;
      }
      case Component::kSpecChange: {
        const int gr = group(FigureRole::Fitting, "specification change");
        AddPolyline(f, FigureRole::Fitting, {At(p, din, -1.5, n, -0.7 * kSymbol), At(p, din, -1.5, n, 0.7 * kSymbol)}, gr);
        AddPolyline(f, FigureRole::Fitting, {At(p, din, 1.5, n, -0.7 * kSymbol), At(p, din, 1.5, n, 0.7 * kSymbol)}, gr);
        return;
      }
      case Component::kEndOfBranch: {
        // The vessel belongs to the branch whose last segment is this one. If several branches end
        // here, the last in the list is used.
        const PipingBranch* branch = nullptr;
        for (const PipingBranch& b : m.branches)
          if (!b.segments.empty() && b.segments.back() == s.number) branch = &b;
        // An incomplete branch has no end level to show, so its liquid is drawn at the height of
        // the pipe's end.
        const double levelFt = branch != nullptr && branch->complete ? branch->endLevel / 192.0 : item.start.z;
        Tank(Point3{item.start.x, item.start.y, levelFt}, p, "end vessel, branch " +
             NumberText(branch != nullptr ? branch->number : s.branch));
        return;
      }
      default: {
        const int gr = group(FigureRole::Fitting, "item");
        AddCircle(f, FigureRole::Fitting, p, 2, gr);
        return;
      }
    }
  }

  // A tank whose liquid level stands at `level` (the point above or below the pipe's end `end`).
  void Tank(const Point3& level, FigurePoint end, const std::string& name) {
    const int gr = AddGroup(f, FigureRole::Vessel, name);
    const FigurePoint l = Page(level);
    const double w = 2.2 * kSymbol;
    // The walls enclose both the liquid and the pipe's end, whichever is higher, with 8.4 units
    // above and 14 below. The smaller y is the higher point on the page. The outline is left open
    // at the top.
    const double top = std::min(l.y, end.y) - 1.2 * kSymbol;
    const double bottom = std::max(l.y, end.y) + 2.0 * kSymbol;
    AddPolyline(f, FigureRole::Vessel, {{l.x - w, top}, {l.x - w, bottom}, {l.x + w, bottom}, {l.x + w, top}}, gr);
    AddPolyline(f, FigureRole::Vessel, {{l.x - w, l.y}, {l.x + w, l.y}}, gr).dashed = true;
    FigureLabel label;
    label.role = FigureRole::Vessel;
    label.at = FigurePoint{l.x + w + 3, l.y + 3};
    label.text = "EL " + FeetText(level.z) + "'";
    label.size = kLabelSize;
    label.group = gr;
    // Right of the tank, else left of it, on the level or a line above or below it.
    const double left = -2 * w - 6 - 0.6 * kLabelSize * static_cast<double>(label.text.size());
    // The offset called left moves the text back over the tank by its estimated width, 4.8 units a
    // character, so that it ends 3 units before the left wall. The last candidate stands just
    // above the tank's rim.
    Place(label, {{0, 0}, {left, 0}, {0, -12}, {left, -12}, {0, 12}, {left, 12}, {-2 * w, top - 7 - l.y}});
    taken.Take(FigureBox{l.x - w, top, l.x + w, bottom});
  }

  void Node(int node, const Point3& at) {
    const FigurePoint p = Page(at);
    const std::string text = NumberText(node);
    // The radius grows with the number of digits: 5.5 for one, 5.7 for two and 7.8 for three.
    const double r = std::max(5.5, 0.3 * kNodeSize * static_cast<double>(text.size()) + 1.5);
    const int gr = AddGroup(f, FigureRole::Node, "node " + text);
    // The circle stands off the pipe on a leader, so that it hides no symbol.
    const double k = r + 5;
    // Diagonal places come first, then straight ones farther out, then two distant diagonals. For
    // a one-digit node k is 10.5, which puts the first centre about 14.8 units from the pipe.
    const Vec offsets[] = {{-k, -k}, {k, -k}, {-k, k}, {k, k}, {0, -1.6 * k}, {0, 1.6 * k},
                           {-1.6 * k, 0}, {1.6 * k, 0}, {-2 * k, -2 * k}, {2 * k, -2 * k}};
    for (const Vec& off : offsets) {
      const FigurePoint c{p.x + off.x, p.y + off.y};
      const FigureBox box{c.x - r, c.y - r, c.x + r, c.y + r};
      if (box.left < 0 || box.right > f.width || box.top < 0 || box.bottom > f.height) continue;
      if (!taken.Free(box)) continue;
      taken.Take(box);
      const Vec d = Unit(off);
      // The leader stops at the rim, one radius short of the centre.
      AddPolyline(f, FigureRole::Node, {p, At(p, d, std::hypot(off.x, off.y) - r)}, gr, 0.6);
      AddCircle(f, FigureRole::Node, c, r, gr, true);
      AddLabel(f, FigureRole::Node, FigurePoint{c.x, c.y + 0.35 * kNodeSize}, text, kNodeSize, LabelAnchor::Middle, gr);
      return;
    }
    // No free place: the number goes on the node itself, over whatever is there.
    AddCircle(f, FigureRole::Node, p, r, gr, true);
    AddLabel(f, FigureRole::Node, FigurePoint{p.x, p.y + 0.35 * kNodeSize}, text, kNodeSize, LabelAnchor::Middle, gr);
  }

  void Build(const std::vector<ElevationMismatch>& mismatches) {
    // Indexed by segment number, so Pipe relies on the number of any vertical pipe it draws being
    // below m.segments.size().
    mismatched.assign(m.segments.size(), 0);
    for (const ElevationMismatch& e : mismatches)
      if (e.segment > 0 && e.segment < static_cast<int>(mismatched.size()))
        mismatched[static_cast<size_t>(e.segment)] = 1;
    const size_t listed = o.listMismatches ? std::min<size_t>(mismatches.size(), 10) : 0;
    // Room for the listed lines and one spare line, or two when a count of the rest follows. Three
    // warnings reserve 48 units; fourteen list ten and reserve 144.
    const double reserve = listed == 0 ? 0 : kLineSpacing * static_cast<double>(listed + (mismatches.size() > listed ? 2 : 1));
    FitToPage(reserve);

    if (!o.title.empty()) AddLabel(f, FigureRole::Title, FigurePoint{f.width / 2, kMargin * 0.6}, o.title, 14, LabelAnchor::Middle);
    NorthArrow();

    // Node circles first: they are placed before the labels that must keep clear of them.
    std::vector<char> drawn(g.nodes.size(), 0);
    for (const PlacedSegment& s : g.segments) {
      for (int node : {s.fromNode, s.toNode}) {
        Point3 at;
        // Neighbouring segments share a node, and drawn keeps it from getting two circles. The
        // order of the tests matters: drawn is indexed only once the node is known to be positive
        // and to have a position.
        if (node <= 0 || !NodePosition(g, node, at) || drawn[static_cast<size_t>(node)]) continue;
        drawn[static_cast<size_t>(node)] = 1;
        Node(node, at);
      }
    }

    // The suction vessel at node 1, its liquid at the maximum suction level.
    if (!g.segments.empty()) {
      const Point3& start = g.segments.front().start;
      Tank(Point3{start.x, start.y, m.suctionLevelMax / 192.0}, Page(start), "suction vessel");
    }

    // Two extra slots make kMaxBranches + 1 a valid index, the highest branch number the test
    // below lets through.
    std::vector<char> branchLabelled(static_cast<size_t>(kMaxBranches) + 2, 0);
    for (const PipingBranch& b : m.branches) {
      const PipingSegment* previous = nullptr;
      for (int n : b.segments) {
        const PipingSegment* seg = FindSegment(m, n);
        const PlacedSegment* s = FindPlaced(g, n);
        if (seg == nullptr || s == nullptr) continue;
        // A segment may be listed by several branches but is placed under one. Only that branch
        // draws it, so a shared run does not appear twice.
        const bool own = s->branch == b.number;
        if (own && previous != nullptr && !previous->nominalSize.empty() && !seg->nominalSize.empty() &&
            previous->nominalSize != seg->nominalSize)
          SizeChange(*s, previous->nominalSize, seg->nominalSize);
        // Updated for shared segments too, so that a size change is found where a branch leaves a
        // run drawn by another.
        previous = seg;
        if (!own) continue;
        if (b.number <= kMaxBranches + 1 && !branchLabelled[static_cast<size_t>(b.number)]) {
          branchLabelled[static_cast<size_t>(b.number)] = 1;
          // Comes before the segment's items, so the branch number chooses its place ahead of
          // their length labels.
          BranchNumber(b.number, *s);
        }
        std::string before = s->startDirection;
        for (const PlacedItem& item : s->items) {
          if (item.component == 0) {
            // A pipe without length draws nothing, but its direction still passes to the next item
            // through before.
            if (item.lengthFt > 0) Pipe(*s, item);
          } else {
            Symbol(item, before, *s);
          }
          before = item.direction;
        }
      }
    }

    // Lines are counted up from the bottom so that the list ends just above the last row, which is
    // kept for the count of the rest. With three warnings on an 800-high page they stand at 740,
    // 752 and 764, and the row at 776 stays free.
    for (size_t i = 0; i < listed; ++i)
      AddLabel(f, FigureRole::Mismatch, FigurePoint{kMargin, f.height - kMargin / 2 - kLineSpacing * static_cast<double>(listed - i)},
               "Elevation check: " + MismatchText(mismatches[i]), 9);
    if (mismatches.size() > listed && listed > 0)
      AddLabel(f, FigureRole::Mismatch, FigurePoint{kMargin, f.height - kMargin / 2},
               "... and " + NumberText(static_cast<double>(mismatches.size() - listed)) + " more", 9);
  }

  void SizeChange(const PlacedSegment& s, const std::string& from, const std::string& to) {
    FigureLabel l;
    l.role = FigureRole::Label;
    l.at = Page(s.start);
    l.text = from + "\"x" + to + "\"";
    l.size = kLabelSize;
    l.anchor = LabelAnchor::Middle;
    const Vec d = PageDirection(s.startDirection);
    // The offsets are worked out for size 12 though the text is size 8, which gives 18, 30 and 48
    // units and so keeps this label farther out than the pipe lengths.
    std::vector<Vec> offsets = BesideRun(d, kLabelSize * 1.5);
    Place(l, offsets);
  }

  void BranchNumber(int branch, const PlacedSegment& s) {
    FigureLabel l;
    l.role = FigureRole::Label;
    // Anchored at the end of the first item rather than at the segment's start, where the junction
    // already has its symbol and node number.
    const Point3 along = s.items.empty() ? s.start : s.items.front().end;
    l.at = Page(along);
    l.text = "BRANCH " + NumberText(branch);
    l.size = kLabelSize;
    l.anchor = LabelAnchor::Middle;
    Place(l, BesideRun(PageDirection(s.startDirection), kLabelSize * 2.2));
  }

  void NorthArrow() {
    const FigurePoint base{f.width - kMargin, kMargin + 28};
    const FigurePoint tip = At(base, PageDirection("N"), 22);
    const int gr = AddGroup(f, FigureRole::Axis, "north");
    AddPolyline(f, FigureRole::Axis, {base, tip}, gr);
    const Vec d = PageDirection("N"), n{-d.y, d.x};
    AddPolyline(f, FigureRole::Axis, {At(tip, d, -5, n, 2.5), tip, At(tip, d, -5, n, -2.5)}, gr);
    AddLabel(f, FigureRole::Axis, At(tip, d, 8), "N", 9, LabelAnchor::Middle, gr);
    // Reserved before any node or label is placed, so the arrow and its letter stay clear. The box
    // assumes that the tip lies above and to the right of the base.
    taken.Take(FigureBox{base.x - 4, tip.y - 16, tip.x + 12, base.y + 4});
  }
};

}  // namespace

FigurePoint IsometricPoint(const Point3& p) {
  // One foot along any axis has length 1 on the page: y = 10 gives (8.66, -5), x = 10 gives (8.66,
  // 5) and z = 10 gives (0, -10). Different points can coincide: (1, -1, 1) falls on the origin.
  return FigurePoint{(p.x + p.y) * kCos30, -((p.y - p.x) * kSin30 + p.z)};
}

Figure IsometricDrawing(const PipingModel& m, const ModelGeometry& g,
                        const std::vector<ElevationMismatch>& mismatches,
                        const IsometricOptions& options) {
  Builder b{m, g, options, NewFigure(options.width, options.height), {}, 1, 0, 0, {}};
  b.Build(mismatches);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // figure would be copied.
  return std::move(b.f);
}
