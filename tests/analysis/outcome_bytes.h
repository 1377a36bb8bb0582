// Every value of an analysis outcome as bytes, so that two outcomes compare bit for bit.
#pragma once
#include <string>

#include "analysis/engine.h"

template <typename T>
inline void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends member by member, so padding between the members of SegmentPass, whose content is
// unspecified, cannot make equal passes differ.
inline void PutPass(std::string& out, const SegmentPass& s) {
  Put(out, s.branch);
  Put(out, s.record);
  Put(out, s.local);
  Put(out, s.pump);
  Put(out, s.components.counts);
  Put(out, s.components.losses);
  Put(out, s.components.valves);
  Put(out, s.components.fittings);
  Put(out, s.previousVelocity);
  Put(out, s.entranceExit);
  Put(out, s.frictionFactor);
  Put(out, s.totalLocal);
  Put(out, s.totalPump);
  Put(out, s.reynolds);
  Put(out, s.frictionGradient);
  Put(out, s.moodyZone);
}

inline std::string Bytes(const AnalysisOutcome& o) {
  std::string out;
  Put(out, o.error);
  // Appended as characters, since Put would copy the string object itself, including its pointer.
  out += o.errorText;
  for (const SegmentRecord& s : o.segments) out += PackSegment(s);
  for (int n : o.changedRecords) Put(out, n);
  for (const SegmentTableEntry& e : o.segmentTable) Put(out, e);
  for (float h : o.branchHeads) Put(out, h);
  for (float h : o.excessHeads) Put(out, h);
  Put(out, o.duty);
  for (const ResultsRow& r : o.resultsRows) Put(out, r);
  Put(out, o.siphonMode);
  Put(out, o.siphonRestarts);
  for (const SegmentPass& s : o.branchPasses) PutPass(out, s);
  for (const SegmentPass& s : o.sizingPasses) PutPass(out, s);
  PutPass(out, o.lastPass);
  for (const FittingEntry& f : o.fittingTable) {
    Put(out, f.k1);
    Put(out, f.kInf);
  }
  return out;
}

