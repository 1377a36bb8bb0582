/*
 * Joins the analysis input and its outcome into one PumpResults: header texts and duty figures
 * first, then an entry per segment pass, then one per branch. Segments and branches are looked up
 * by number in the outcome's tables through At, so a number outside a table skips the entry or
 * leaves the field at its initial value. Text fields are trimmed and turned into UTF-8 on the way.
 * Most figures are plain copies; the exceptions are the sign of suction pressure heads, the end
 * level and the branch heads restated for the pump's liquid.
 */
#include "output/results_view.h"

#include <algorithm>
#include <vector>

#include "analysis/analysis_numbers.h"
#include "analysis/balancing.h"
#include "base/cp437.h"
#include "model/path_cursor.h"

namespace {

// The field without its trailing blanks and zero bytes, in place.
template <size_t N>
std::string_view Trimmed(const TextField<N>& field) {
  size_t n = N;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  // The view points into the record's own bytes, so it must not outlive the field; a field of
  // blanks gives an empty view.
  return std::string_view(field.data(), n);
}

template <size_t N>
std::string Text(const TextField<N>& field) {
  return Utf8FromCp437(Trimmed(field));
}

// Null for a negative number or one past the end. The pointer goes stale if the vector grows.
template <typename T>
const T* At(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

// A capital V anywhere in the description counts; a lower-case one does not.
bool HasControlValve(const SegmentRecord& s) {
  return Trimmed(s.description).find('V') != std::string_view::npos;
}

ResultsHeads HeadsOf(const PumpDuty& d) {
  // Passed by position: the order must follow that of ResultsHeads.
  return {d.totals, d.pipeTolerance, d.pressureDifference, d.totalPumpHead};
}

SegmentResult SegmentOf(const SegmentRecord& s, const SegmentPass& pass, bool suctionSide,
                        const AnalysisOutcome& outcome) {
  SegmentResult r;
  r.branch = pass.branch;
  r.record = pass.record;
  r.fromNode = s.fromNode;
  r.toNode = s.toNode;
  r.description = Text(s.description);
  r.fluid = Text(s.fluidName);
  r.fluidClass = s.fluidNo;
  r.nominalSize = Text(s.nominalSize);
  r.insideDiameterIn = s.insideDiameter;
  r.lengthFt = s.pipeLengthFt;
  r.flowGpm = s.flowGpm;
  r.velocityFps = pass.local.velocity;
  r.reynolds = pass.reynolds;
  r.zone = Text(s.moodyZone);
  r.frictionPer100Ft = pass.frictionGradient;
  r.specificGravity = s.specificGravity;
  r.vaporPressurePsia = s.vaporPressurePsia;
  r.suctionSide = suctionSide;
  const LossTerms& t = pass.pump;
  r.staticHeadFt = t.staticHead;
  r.pipeFrictionFt = t.pipeFriction;
  r.fittingsFt = static_cast<float>(pass.components.fittings);
  r.valvesFt = static_cast<float>(pass.components.valves);
  r.equipmentFt = t.equipment;
  r.velocityHeadChangeFt = t.velocityHeadChange;
  r.entranceExitFt = pass.entranceExit;
  r.eqptMinInletFt = t.eqptMinInlet;
  r.siphonFt = t.siphon;
  r.balanceFt = t.balance;
  r.totalLossFt = pass.totalPump;
  r.totalLossLocalFt = pass.totalLocal;
  // Before the pump the table holds the deficit: its negative is the gauge pressure head, as
  // the segment data summary prints it.
  if (const SegmentTableEntry* e = At(outcome.segmentTable, pass.record)) {
    // An entry of 20 before the pump is given as -20, after the pump as 20.
    r.pressureHeadLocalFt = suctionSide ? -e->pressureHead : e->pressureHead;
  }
  return r;
}

}  // namespace

PumpResults MakePumpResults(const std::string& name, const std::string& pumpNo,
                            const AnalysisInput& input, const AnalysisOutcome& outcome) {
  PumpResults r;
  r.name = name;
  r.pumpNo = pumpNo;
  const PumpRecord& pump = input.pump;
  r.projectNo = Text(pump.projectNo);
  r.projectName = Text(pump.projectName);
  r.user = Text(pump.userName);
  r.pumpingFrom = Text(pump.pumpingFrom);
  r.pumpingTo = Text(pump.pumpingTo);
  r.designFlowGpm = input.pumpSegment.flowGpm;
  r.pumpSpecificGravity = input.pumpSegment.specificGravity;

  const PumpDuty& d = outcome.duty;
  r.sizingBranch = d.sizingBranch;
  r.sizingEndNode = d.endNode;
  r.heads = HeadsOf(d);
  r.totalDynamicHeadFt = d.totalDynamicHead;
  r.npshAvailableFt = d.npshAvailable;
  r.dischargePsig = d.dischargePsig;
  r.maxInletPsig = d.maxPumpInletPsig;
  r.hydraulicHorsepower = d.hydraulicHorsepower;

  // The segments in the order of the passes of the pressure heads, each once: the first branch
  // that runs through a segment names it.
  r.segments.reserve(outcome.segmentPasses.size());
  // Counted by index because the before-pump flags are a parallel list; a pass beyond its end
  // counts as after the pump.
  for (size_t i = 0; i < outcome.segmentPasses.size(); ++i) {
    const SegmentPass& pass = outcome.segmentPasses[i];
    const SegmentRecord* s = At(outcome.segments, pass.record);
    if (!s) continue;
    const bool suctionSide = i < outcome.segmentPassBeforePump.size() && outcome.segmentPassBeforePump[i];
    r.segments.push_back(SegmentOf(*s, pass, suctionSide, outcome));
    const std::string& fluid = r.segments.back().fluid;
    // Keeps the fluids distinct, in order of first appearance, compared as trimmed text.
    if (std::find(r.fluids.begin(), r.fluids.end(), fluid) == r.fluids.end()) {
      r.fluids.push_back(fluid);
    }
  }

  // The branches; each one's own segments are those no branch of a lower number runs through.
  // Per segment number: on the path of a branch of a lower number.
  std::vector<char> earlier(outcome.segments.size(), 0);
  // Branch numbers start at 1 and must rise, since `earlier` gathers the paths already walked.
  // Each number gets an entry, even with an empty path, so branch b stands at index b - 1.
  for (int b = 1; b <= input.branchCount; ++b) {
    BranchResult br;
    br.branch = b;
    const std::string* path = At(input.branchPaths, b);
    if (path && !path->empty()) br.path = PathSegments(*path);
    const BranchRecord* record = At(input.branches, b);
    br.analysed = record && IsAnalysedBranch(*record) && !br.path.empty();
    if (record) {
      br.endPressurePsig = record->endPressurePsig;
      br.endLevelFt = static_cast<float>(record->endLevel / 192.0);
    }
    if (const float* head = At(outcome.branchHeads, b)) br.headFt = *head;
    if (const float* excess = At(outcome.excessHeads, b)) br.excessHeadFt = *excess;
    // Falls back to 1 so that the division below never meets zero.
    const double sgp = input.pumpSegment.specificGravity > 0 ? input.pumpSegment.specificGravity : 1;
    for (int n : br.path) {
      const SegmentRecord* s = At(outcome.segments, n);
      if (!s) continue;
      // Set before the shared-segment test, so a branch whose end segment belongs to an earlier
      // one still gets its end node.
      if (n == br.path.back()) br.endNode = s->toNode - 1;  // the end segment
      // With paths 1-2-3 and 1-2-4, the second branch adds up segment 4 alone. The index is in
      // range because At found n in a table of the same size.
      if (earlier[static_cast<size_t>(n)]) continue;
      // The heads are in feet of the segment's own liquid: in pump conditions as the duty.
      const double toPump = s->specificGravity / sgp;
      // A balance head of 30 ft at gravity 0.8, with the pump at 1.0, adds 24 ft to one of the two
      // sums, never both.
      if (s->balanceHead > 0) {
        (HasControlValve(*s) ? br.controlValveLossFt : br.balanceHeadFt) +=
            static_cast<float>(s->balanceHead * toPump);
      }
      // Added whatever its sign, unlike the balance and siphon heads.
      br.eqptInletHeadFt += static_cast<float>(s->eqptInletHead * toPump);
      if (s->siphonHead > 0) br.siphonHeadFt += static_cast<float>(s->siphonHead * toPump);
    }
    // Marked only once the branch's sums are done, or its own segments would be skipped. Path
    // numbers are unchecked here, hence the range test.
    for (int n : br.path)
      if (n >= 0 && static_cast<size_t>(n) < earlier.size()) earlier[static_cast<size_t>(n)] = 1;
    r.branches.push_back(std::move(br));
  }
  return r;
}
