// The working-file records byte for byte: every field at its offset, little-endian, checked
// against bytes written out by hand.
#include "model/records.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "../support/temp_dir.h"
#include "base/errors.h"
#include "base/files.h"

namespace {

// Places hand-written bytes at an offset of a record image.
void At(std::string& b, size_t offset, std::initializer_list<int> bytes) {
  // Narrowing to char keeps the low eight bits, so 0xFF lands as the byte FF. The checked at()
  // throws when an offset passes the end of the image, so a misplaced field cannot lengthen it.
  for (int v : bytes) b.at(offset++) = static_cast<char>(v);
}
// Adds no padding: the caller appends the blanks that fill the field, as with the 14 characters
// and 28 blanks of the 42-byte description.
void TextAt(std::string& b, size_t offset, const std::string& text) {
  for (char c : text) b.at(offset++) = c;
}

// Holds the same values that SampleSegmentBytes spells out by hand, so a change to one needs the
// matching change in the other.
SegmentRecord SampleSegment() {
  SegmentRecord r;
  AssignText(r.description, "/12/Ne/30.5/G/");
  r.eqptInletHead = 1.5f;
  r.balanceHead = 2.0f;
  r.presetCvHead = 0.0f;
  r.siphonHead = 0.25f;
  AssignText(r.startDirection, "E");
  r.duffyStockNo = 2;
  r.flowGpm = 500.0f;
  AssignText(r.fluidName, "WATER");
  r.insideDiameter = 2.469f;
  r.fluidNo = 1;
  AssignText(r.moodyZone, "T");
  r.fromNode = 3;
  r.toNode = 4;
  AssignText(r.nominalSize, "2 1/2");
  r.cvEqLossPsi = 10.0f;
  r.bhStockNo = -1;
  r.stockFactor = 0.75f;
  r.eqptMinInletPsig = 8.5f;
  r.pipeRoughness = 0.00015f;
  // flowBasis and the reserved bytes are never assigned.
  r.nodeElevation = -192;  // -1 ft
  r.specificGravity = 0.998f;
  r.specNo = 40;
  r.temperatureF = 60.0f;
  r.pipeLengthFt = 42.5f;
  r.vaporPressurePsia = 0.25f;
  r.viscosity = 1.0f;
  r.carrierViscosity = 1.0f;
  return r;
}

// The image starts as zeros, so only assigned fields need writing. The fields follow each other
// without alignment gaps: the last one starts at 155 and its four bytes end the record at 159.
std::string SampleSegmentBytes() {
  std::string b(159, '\0');
  TextAt(b, 0, "/12/Ne/30.5/G/" + std::string(28, ' '));
  // 1.5 as an IEEE single is 0x3FC00000, written low byte first.
  At(b, 42, {0x00, 0x00, 0xC0, 0x3F});  // eqptInletHead 1.5
  At(b, 46, {0x00, 0x00, 0x00, 0x40});  // balanceHead 2
  At(b, 50, {0x00, 0x00, 0x00, 0x00});  // presetCvHead 0
  At(b, 54, {0x00, 0x00, 0x80, 0x3E});  // siphonHead 0.25
  TextAt(b, 58, "E   ");
  At(b, 62, {0x02, 0x00});              // duffyStockNo 2
  At(b, 64, {0x00, 0x00, 0xFA, 0x43});  // flowGpm 500
  TextAt(b, 68, "WATER" + std::string(16, ' '));
  // 2.469 has no exact float; the nearest one is 0x401E0419, so these bytes fix the rounding of
  // the stored value too.
  At(b, 89, {0x19, 0x04, 0x1E, 0x40});  // insideDiameter 2.469
  At(b, 93, {0x01, 0x00});              // fluidNo 1
  TextAt(b, 95, "T");
  At(b, 96, {0x03, 0x00});  // fromNode 3
  At(b, 98, {0x04, 0x00});  // toNode 4
  TextAt(b, 100, "2 1/2 ");
  // 106-109 reserved: zeros
  At(b, 110, {0x00, 0x00, 0x20, 0x41});  // cvEqLossPsi 10
  // Two's complement in 16 bits: -1 is 0xFFFF.
  At(b, 114, {0xFF, 0xFF});              // bhStockNo -1
  At(b, 116, {0x00, 0x00, 0x40, 0x3F});  // stockFactor 0.75
  At(b, 120, {0x00, 0x00, 0x08, 0x41});  // eqptMinInletPsig 8.5
  At(b, 124, {0x52, 0x49, 0x1D, 0x39});  // pipeRoughness 0.00015
  // 128 flowBasis: a zero byte
  At(b, 129, {0x40, 0xFF, 0xFF, 0xFF});  // nodeElevation -192
  At(b, 133, {0xEE, 0x7C, 0x7F, 0x3F});  // specificGravity 0.998
  At(b, 137, {0x28, 0x00});              // specNo 40
  At(b, 139, {0x00, 0x00, 0x70, 0x42});  // temperatureF 60
  At(b, 143, {0x00, 0x00, 0x2A, 0x42});  // pipeLengthFt 42.5
  At(b, 147, {0x00, 0x00, 0x80, 0x3E});  // vaporPressurePsia 0.25
  At(b, 151, {0x00, 0x00, 0x80, 0x3F});  // viscosity 1
  At(b, 155, {0x00, 0x00, 0x80, 0x3F});  // carrierViscosity 1
  return b;
}

// Compares field by field so that a failure names the field. The floats are compared exactly,
// because packing must keep their bits. A field added to SegmentRecord has to be added here as
// well, or a fault in it goes unnoticed.
void ExpectSameSegment(const SegmentRecord& a, const SegmentRecord& b) {
  EXPECT_EQ(a.description, b.description);
  EXPECT_EQ(a.eqptInletHead, b.eqptInletHead);
  EXPECT_EQ(a.balanceHead, b.balanceHead);
  EXPECT_EQ(a.presetCvHead, b.presetCvHead);
  EXPECT_EQ(a.siphonHead, b.siphonHead);
  EXPECT_EQ(a.startDirection, b.startDirection);
  EXPECT_EQ(a.duffyStockNo, b.duffyStockNo);
  EXPECT_EQ(a.flowGpm, b.flowGpm);
  EXPECT_EQ(a.fluidName, b.fluidName);
  EXPECT_EQ(a.insideDiameter, b.insideDiameter);
  EXPECT_EQ(a.fluidNo, b.fluidNo);
  EXPECT_EQ(a.moodyZone, b.moodyZone);
  EXPECT_EQ(a.fromNode, b.fromNode);
  EXPECT_EQ(a.toNode, b.toNode);
  EXPECT_EQ(a.nominalSize, b.nominalSize);
  EXPECT_EQ(a.reserved, b.reserved);
  EXPECT_EQ(a.cvEqLossPsi, b.cvEqLossPsi);
  EXPECT_EQ(a.bhStockNo, b.bhStockNo);
  EXPECT_EQ(a.stockFactor, b.stockFactor);
  EXPECT_EQ(a.eqptMinInletPsig, b.eqptMinInletPsig);
  EXPECT_EQ(a.pipeRoughness, b.pipeRoughness);
  EXPECT_EQ(a.flowBasis, b.flowBasis);
  EXPECT_EQ(a.nodeElevation, b.nodeElevation);
  EXPECT_EQ(a.specificGravity, b.specificGravity);
  EXPECT_EQ(a.specNo, b.specNo);
  EXPECT_EQ(a.temperatureF, b.temperatureF);
  EXPECT_EQ(a.pipeLengthFt, b.pipeLengthFt);
  EXPECT_EQ(a.vaporPressurePsia, b.vaporPressurePsia);
  EXPECT_EQ(a.viscosity, b.viscosity);
  EXPECT_EQ(a.carrierViscosity, b.carrierViscosity);
}

}  // namespace

// Checks packing and unpacking separately against the hand-written image. A round trip alone would
// still pass if both used the same wrong offset.
TEST(RecordBytes, SegmentBytesAtTheirOffsets) {
  std::string golden = SampleSegmentBytes();
  ASSERT_EQ(golden.size(), static_cast<size_t>(kSegmentRecordBytes));
  EXPECT_EQ(PackSegment(SampleSegment()), golden);
  SegmentRecord back = UnpackSegment(golden);
  ExpectSameSegment(back, SampleSegment());
  // Packing the unpacked record again shows that padding blanks and zero bytes survive the
  // reading.
  EXPECT_EQ(PackSegment(back), golden);
  EXPECT_EQ(TrimmedText(back.description), "/12/Ne/30.5/G/");
  EXPECT_EQ(TrimmedText(back.nominalSize), "2 1/2");
}

TEST(RecordBytes, BranchBytesAtTheirOffsets) {
  BranchRecord r;
  r.suctionPressurePsig = 10.0f;
  // Levels count sixteenths of an inch, 192 to the foot: 10 x 192 + 6 x 16 + 8 = 2024, which is
  // 0x07E8.
  r.suctionLevelMax = 2024;  // 10 ft 6 in 8/16
  r.suctionLevelMin = -192;
  r.endPressurePsig = 0.5f;
  r.endLevel = 192;
  r.complete = -1;
  // Five four-byte fields and the two-byte complete flag make 22 bytes.
  std::string golden(22, '\0');
  At(golden, 0, {0x00, 0x00, 0x20, 0x41});
  At(golden, 4, {0xE8, 0x07, 0x00, 0x00});
  At(golden, 8, {0x40, 0xFF, 0xFF, 0xFF});
  At(golden, 12, {0x00, 0x00, 0x00, 0x3F});
  At(golden, 16, {0xC0, 0x00, 0x00, 0x00});
  At(golden, 20, {0xFF, 0xFF});
  EXPECT_EQ(PackBranch(r), golden);
  BranchRecord back = UnpackBranch(golden);
  EXPECT_EQ(back.suctionPressurePsig, 10.0f);
  EXPECT_EQ(back.suctionLevelMax, 2024);
  EXPECT_EQ(back.suctionLevelMin, -192);
  EXPECT_EQ(back.endPressurePsig, 0.5f);
  EXPECT_EQ(back.endLevel, 192);
  EXPECT_EQ(back.complete, -1);
}

// The widths 25, 8, 25, 33 and 33 of the texts and two 16-bit numbers add up to 128 bytes. The
// unassigned projectName is the gap from 33 to 57 in the image.
TEST(RecordBytes, PumpBytesAtTheirOffsets) {
  PumpRecord r;
  AssignText(r.userName, "ANN");
  AssignText(r.projectNo, "100");
  // projectName never assigned: zero bytes
  AssignText(r.pumpingFrom, "TANK 1");
  AssignText(r.pumpingTo, "");  // assigned empty: all blanks
  r.lastSegmentNo = 7;
  r.lastNodeNo = 300;
  std::string golden(128, '\0');
  TextAt(golden, 0, "ANN" + std::string(22, ' '));
  TextAt(golden, 25, "100     ");
  TextAt(golden, 58, "TANK 1" + std::string(27, ' '));
  TextAt(golden, 91, std::string(33, ' '));
  At(golden, 124, {0x07, 0x00});
  // 300 is 0x012C, so both bytes matter and a swapped order would show.
  At(golden, 126, {0x2C, 0x01});
  EXPECT_EQ(PackPump(r), golden);
  PumpRecord back = UnpackPump(golden);
  // FieldText keeps the padding, so it can tell a field never assigned from one assigned empty;
  // both must come back as they were for the repacked bytes to match.
  EXPECT_EQ(FieldText(back.projectName), std::string(25, '\0'));
  EXPECT_EQ(FieldText(back.pumpingTo), std::string(33, ' '));
  EXPECT_EQ(TrimmedText(back.pumpingFrom), "TANK 1");
  EXPECT_EQ(back.lastSegmentNo, 7);
  EXPECT_EQ(back.lastNodeNo, 300);
  EXPECT_EQ(PackPump(back), golden);
}

TEST(RecordBytes, NeverAssignedTextIsZeroBytesAssignedTextBlankPadded) {
  EXPECT_EQ(PackSegment(SegmentRecord{}), std::string(159, '\0'));
  EXPECT_EQ(PackBranch(BranchRecord{}), std::string(22, '\0'));
  EXPECT_EQ(PackPump(PumpRecord{}), std::string(128, '\0'));
  SegmentRecord r;
  AssignText(r.description, "/");
  AssignText(r.nominalSize, "");
  std::string b = PackSegment(r);
  EXPECT_EQ(b.substr(0, 42), "/" + std::string(41, ' '));
  EXPECT_EQ(b.substr(100, 6), std::string(6, ' '));
  // startDirection has not been assigned yet, so it is still zeros beside the blank-padded fields.
  EXPECT_EQ(b.substr(58, 4), std::string(4, '\0'));
  // A text longer than its field is cut to the field.
  AssignText(r.startDirection, "NEUP");
  // Only the L fits the one-byte field. NEUP above fills its four bytes exactly and loses nothing.
  AssignText(r.moodyZone, "LAMINAR");
  b = PackSegment(r);
  EXPECT_EQ(b.substr(58, 4), "NEUP");
  EXPECT_EQ(b.substr(95, 1), "L");
  // This is the low byte of fromNode, which is zero here. If moodyZone ran over its field, the A
  // of LAMINAR would stand in it.
  EXPECT_EQ(b[96], '\0');
}

// The segment and branch inputs are one byte short of 159 and 22, the closest length that must be
// refused; the pump input is empty.
TEST(RecordBytes, ShortInputIsInputPastEnd) {
  std::string golden = SampleSegmentBytes();
  EXPECT_EQ(ErrorCodeOf([&] { UnpackSegment(golden.substr(0, 158)); }), ErrorCode::kInputPastEnd);
  EXPECT_EQ(ErrorCodeOf([] { UnpackBranch(std::string(21, '\0')); }), ErrorCode::kInputPastEnd);
  EXPECT_EQ(ErrorCodeOf([] { UnpackPump(""); }), ErrorCode::kInputPastEnd);
}

// A float whose exponent bits are all ones is an infinity or a NaN. Unpacking turns such a value
// into 0 without raising an error, so it cannot spread through later arithmetic.
TEST(RecordBytes, DamagedNumbersReadAsZero) {
  std::string b = SampleSegmentBytes();
  At(b, 64, {0x00, 0x00, 0xC0, 0x7F});   // a NaN flow
  At(b, 89, {0x00, 0x00, 0x80, 0x7F});   // an infinite diameter
  At(b, 133, {0x00, 0x00, 0x80, 0xFF});  // a negative infinity
  SegmentRecord r = UnpackSegment(b);
  EXPECT_EQ(r.flowGpm, 0.0f);
  EXPECT_EQ(r.insideDiameter, 0.0f);
  EXPECT_EQ(r.specificGravity, 0.0f);
  EXPECT_EQ(r.temperatureF, 60.0f);  // its neighbours are untouched
  // The explicit length 4 is needed because the literal starts with zero bytes, which would
  // otherwise end the string at once. The 18 zeros complete the 22 bytes.
  BranchRecord br = UnpackBranch(std::string("\x00\x00\xC0\x7F", 4) + std::string(18, '\0'));
  EXPECT_EQ(br.suctionPressurePsig, 0.0f);
}

// A suite name of its own is needed, since GoogleTest does not let TEST and TEST_F cases with
// different fixtures share one suite.
class RecordBytesFiles : public TempDirTest {};

TEST_F(RecordBytesFiles, RecordsRoundTripThroughTheirFiles) {
  RecordFile segments, branches;
  OpenRecordFile(segments, dir + "NEWPUMP.REC", kSegmentRecordBytes);
  OpenRecordFile(branches, dir + "NEWPUMP.BRN", kBranchRecordBytes);
  // Record 2 is written without a record 1, so the file must gain a zero-filled first record.
  WriteRecord(segments, 2, PackSegment(SampleSegment()));
  BranchRecord br;
  br.complete = -1;
  br.endLevel = 2024;
  WriteRecord(branches, 1, PackBranch(br));
  CloseRecordFile(segments);
  CloseRecordFile(branches);

  // The file was opened as NEWPUMP.REC and is read as newpump.rec, so both spellings must reach
  // the same file.
  std::string bytes = ReadWholeFile(dir + "newpump.rec");
  ASSERT_EQ(bytes.size(), 318u);
  // Records count from 1, so record n starts at (n - 1) x 159 and record 2 at byte 159 of the 318.
  EXPECT_EQ(bytes.substr(159), SampleSegmentBytes());
  EXPECT_EQ(bytes.substr(0, 159), std::string(159, '\0'));

  OpenRecordFile(segments, dir + "newpump.rec", kSegmentRecordBytes);
  std::string rec;
  ReadRecord(segments, 2, rec);
  ExpectSameSegment(UnpackSegment(rec), SampleSegment());
  // The read must still deliver a full-length record, because UnpackSegment raises kInputPastEnd
  // on a shorter one.
  ReadRecord(segments, 5, rec);  // beyond the end: an empty segment
  EXPECT_EQ(UnpackSegment(rec).flowGpm, 0.0f);
  CloseRecordFile(segments);
  OpenRecordFile(branches, dir + "NEWPUMP.BRN", kBranchRecordBytes);
  ReadRecord(branches, 1, rec);
  EXPECT_EQ(UnpackBranch(rec).endLevel, 2024);
  EXPECT_EQ(UnpackBranch(rec).complete, -1);
  CloseRecordFile(branches);
}
