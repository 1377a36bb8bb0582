/*
 * Converts the three record structs to and from their fixed-length byte images. Each pack function
 * starts from a zero-filled buffer of the full record length and writes every field at a literal
 * offset; its unpack partner first checks the length, then reads the same offsets with the
 * matching width. The two lists of a pair must change together, because nothing else ties an
 * offset to its field.
 */
#include "model/records.h"

#include "base/bytes.h"
#include "base/errors.h"

namespace {
// N comes from the field's own type, so changing a width in the struct changes the bytes copied
// here but not the offsets after it.
template <size_t N>
void Put(std::string& b, size_t at, const TextField<N>& f) {
  PutBytes(b, at, f.data(), N);
}
template <size_t N>
void Get(std::string_view b, size_t at, TextField<N>& f) {
  GetBytes(b, at, f.data(), N);
}
// Only a short text is refused; bytes beyond n are accepted and left unread.
void CheckLength(std::string_view b, size_t n, const char* what) {
  if (b.size() < n) throw TrapError(ErrorCode::kInputPastEnd, std::string("short ") + what);
}
}  // namespace

// The fields follow one another without gaps: description fills bytes 0 to 41, so the next field
// starts at 42, and the last float at 155 ends at 159. Several numbers sit at odd offsets, such as
// 89 and 129, so the struct's memory can't be written out as it stands.
std::string PackSegment(const SegmentRecord& r) {
  std::string b(kSegmentRecordBytes, '\0');
  Put(b, 0, r.description);
  PutF32(b, 42, r.eqptInletHead);
  PutF32(b, 46, r.balanceHead);
  PutF32(b, 50, r.presetCvHead);
  PutF32(b, 54, r.siphonHead);
  Put(b, 58, r.startDirection);
  PutI16(b, 62, r.duffyStockNo);
  PutF32(b, 64, r.flowGpm);
  Put(b, 68, r.fluidName);
  PutF32(b, 89, r.insideDiameter);
  PutI16(b, 93, r.fluidNo);
  Put(b, 95, r.moodyZone);
  PutI16(b, 96, r.fromNode);
  PutI16(b, 98, r.toNode);
  Put(b, 100, r.nominalSize);
  // Carried through unchanged in both directions, so whatever a record held in these bytes when
  // read is written back.
  PutBytes(b, 106, r.reserved.data(), 4);
  PutF32(b, 110, r.cvEqLossPsi);
  PutI16(b, 114, r.bhStockNo);
  PutF32(b, 116, r.stockFactor);
  PutF32(b, 120, r.eqptMinInletPsig);
  PutF32(b, 124, r.pipeRoughness);
  Put(b, 128, r.flowBasis);
  PutI32(b, 129, r.nodeElevation);
  PutF32(b, 133, r.specificGravity);
  PutI16(b, 137, r.specNo);
  PutF32(b, 139, r.temperatureF);
  PutF32(b, 143, r.pipeLengthFt);
  PutF32(b, 147, r.vaporPressurePsia);
  PutF32(b, 151, r.viscosity);
  PutF32(b, 155, r.carrierViscosity);
  return b;
}

SegmentRecord UnpackSegment(std::string_view b) {
  // Checked once before the first read, so no field below can reach past the end of the text.
  CheckLength(b, kSegmentRecordBytes, "segment record");
  SegmentRecord r;
  Get(b, 0, r.description);
  r.eqptInletHead = GetF32(b, 42);
  r.balanceHead = GetF32(b, 46);
  r.presetCvHead = GetF32(b, 50);
  r.siphonHead = GetF32(b, 54);
  Get(b, 58, r.startDirection);
  r.duffyStockNo = GetI16(b, 62);
  r.flowGpm = GetF32(b, 64);
  Get(b, 68, r.fluidName);
  r.insideDiameter = GetF32(b, 89);
  r.fluidNo = GetI16(b, 93);
  Get(b, 95, r.moodyZone);
  r.fromNode = GetI16(b, 96);
  r.toNode = GetI16(b, 98);
  Get(b, 100, r.nominalSize);
  GetBytes(b, 106, r.reserved.data(), 4);
  r.cvEqLossPsi = GetF32(b, 110);
  r.bhStockNo = GetI16(b, 114);
  r.stockFactor = GetF32(b, 116);
  r.eqptMinInletPsig = GetF32(b, 120);
  r.pipeRoughness = GetF32(b, 124);
  Get(b, 128, r.flowBasis);
  r.nodeElevation = GetI32(b, 129);
  r.specificGravity = GetF32(b, 133);
  r.specNo = GetI16(b, 137);
  r.temperatureF = GetF32(b, 139);
  r.pipeLengthFt = GetF32(b, 143);
  r.vaporPressurePsia = GetF32(b, 147);
  r.viscosity = GetF32(b, 151);
  r.carrierViscosity = GetF32(b, 155);
  return r;
}

// Five 4-byte values and one 2-byte value make the 22 bytes; alignment padding in the struct
// doesn't reach the file.
std::string PackBranch(const BranchRecord& r) {
  std::string b(kBranchRecordBytes, '\0');
  PutF32(b, 0, r.suctionPressurePsig);
  PutI32(b, 4, r.suctionLevelMax);
  PutI32(b, 8, r.suctionLevelMin);
  PutF32(b, 12, r.endPressurePsig);
  PutI32(b, 16, r.endLevel);
  PutI16(b, 20, r.complete);
  return b;
}

BranchRecord UnpackBranch(std::string_view b) {
  CheckLength(b, kBranchRecordBytes, "branch record");
  BranchRecord r;
  r.suctionPressurePsig = GetF32(b, 0);
  r.suctionLevelMax = GetI32(b, 4);
  r.suctionLevelMin = GetI32(b, 8);
  r.endPressurePsig = GetF32(b, 12);
  r.endLevel = GetI32(b, 16);
  r.complete = GetI16(b, 20);
  return r;
}

// The texts take 25 + 8 + 25 + 33 + 33 = 124 bytes, which puts the two counters at 124 and 126.
std::string PackPump(const PumpRecord& r) {
  std::string b(kPumpRecordBytes, '\0');
  Put(b, 0, r.userName);
  Put(b, 25, r.projectNo);
  Put(b, 33, r.projectName);
  Put(b, 58, r.pumpingFrom);
  Put(b, 91, r.pumpingTo);
  PutI16(b, 124, r.lastSegmentNo);
  PutI16(b, 126, r.lastNodeNo);
  return b;
}

PumpRecord UnpackPump(std::string_view b) {
  CheckLength(b, kPumpRecordBytes, "pump record");
  PumpRecord r;
  Get(b, 0, r.userName);
  Get(b, 25, r.projectNo);
  Get(b, 33, r.projectName);
  Get(b, 58, r.pumpingFrom);
  Get(b, 91, r.pumpingTo);
  r.lastSegmentNo = GetI16(b, 124);
  r.lastNodeNo = GetI16(b, 126);
  return r;
}
