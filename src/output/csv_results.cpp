/*
 * Builds CSV text from a pump's analysis results. One table pairs each column's name with a
 * function that reads its value, and both the header and the rows walk it in the same order, so
 * names and values stay aligned. The table is in US units; a name's entry from KeyInUnits gives
 * the key for the header and the factor for the cells.
 */
#include "output/csv_results.h"

#include <functional>
#include <vector>

#include "output/result_numbers.h"

namespace {

// The name is more than a heading: it is the lookup key for the units, and the error row picks its
// two columns by it.
struct Column {
  const char* name;
  std::function<std::string(const PumpResults&, const SegmentResult&)> value;
};

std::string Int(int n) {
  return std::to_string(n);
}

// The columns in their order; the error column is the last.
const std::vector<Column>& Columns() {
  using R = const PumpResults&;
  using S = const SegmentResult&;
  // Built on the first call and kept for the run, so the reference returned stays valid.
  static const std::vector<Column> columns = {
      {"pump", [](R r, S) { return r.name; }},
      {"projectNo", [](R r, S) { return r.projectNo; }},
      {"pumpNo", [](R r, S) { return r.pumpNo; }},
      {"branch", [](R, S s) { return Int(s.branch); }},
      {"sizingBranch", [](R r, S) { return Int(r.sizingBranch); }},
      {"segment", [](R, S s) { return Int(s.record); }},
      {"fromNode", [](R, S s) { return Int(s.fromNode); }},
      {"toNode", [](R, S s) { return Int(s.toNode); }},
      {"description", [](R, S s) { return s.description; }},
      {"fluid", [](R, S s) { return s.fluid; }},
      {"fluidClass", [](R, S s) { return Int(s.fluidClass); }},
      {"nominalSize", [](R, S s) { return s.nominalSize; }},
      {"insideDiameterIn", [](R, S s) { return ShortestText(s.insideDiameterIn); }},
      {"lengthFt", [](R, S s) { return ShortestText(s.lengthFt); }},
      {"flowGpm", [](R, S s) { return ShortestText(s.flowGpm); }},
      {"velocityFps", [](R, S s) { return ShortestText(s.velocityFps); }},
      {"reynolds", [](R, S s) { return ShortestText(s.reynolds); }},
      {"zone", [](R, S s) { return s.zone; }},
      {"frictionFtPer100Ft", [](R, S s) { return ShortestText(s.frictionPer100Ft); }},
      {"specificGravity", [](R, S s) { return ShortestText(s.specificGravity); }},
      {"vaporPressurePsia", [](R, S s) { return ShortestText(s.vaporPressurePsia); }},
      {"suctionSide", [](R, S s) { return std::string(s.suctionSide ? "1" : "0"); }},
      {"staticHeadFt", [](R, S s) { return ShortestText(s.staticHeadFt); }},
      {"pipeFrictionFt", [](R, S s) { return ShortestText(s.pipeFrictionFt); }},
      {"fittingsFt", [](R, S s) { return ShortestText(s.fittingsFt); }},
      {"valvesFt", [](R, S s) { return ShortestText(s.valvesFt); }},
      {"equipmentFt", [](R, S s) { return ShortestText(s.equipmentFt); }},
      {"velocityHeadChangeFt", [](R, S s) { return ShortestText(s.velocityHeadChangeFt); }},
      {"entranceExitFt", [](R, S s) { return ShortestText(s.entranceExitFt); }},
      {"eqptMinInletFt", [](R, S s) { return ShortestText(s.eqptMinInletFt); }},
      {"siphonFt", [](R, S s) { return ShortestText(s.siphonFt); }},
      {"balanceFt", [](R, S s) { return ShortestText(s.balanceFt); }},
      {"totalLossFt", [](R, S s) { return ShortestText(s.totalLossFt); }},
      {"totalLossLocalFt", [](R, S s) { return ShortestText(s.totalLossLocalFt); }},
      {"pressureHeadLocalFt", [](R, S s) { return ShortestText(s.pressureHeadLocalFt); }},
      {"error", [](R r, S) { return r.error; }},
  };
  return columns;
}

// Text with none of the special characters, empty text included, passes unchanged. A size typed as
// 2 1/2" comes out as "2 1/2""".
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string ResultsCsvHeader(UnitSystem units) {
  std::string line;
  // Names are joined without Field, so a key must hold no comma, quote or line end.
  for (const Column& c : Columns()) line += (line.empty() ? "" : ",") + KeyInUnits(c.name, units).key;
  return line + "\r\n";
}

std::string ResultsCsvRows(const PumpResults& results, UnitSystem units) {
  std::string out;
  auto row = [&](const SegmentResult& s, bool errorRow) {
    std::string line;
    bool first = true;
    for (const Column& c : Columns()) {
      // Hidden columns still get their comma, so an error row has as many fields as the header,
      // with blanks instead of the zeros of an unfilled segment.
      const bool shown = !errorRow || std::string(c.name) == "pump" || std::string(c.name) == "error";
      std::string value = shown ? c.value(results, s) : std::string();
      const double factor = KeyInUnits(c.name, units).factor;
      // The factor is applied to the printed text read back as a number: "10" with a factor of 0.5
      // gives 5. std::stod throws on empty or non-numeric text, so blanks are skipped and only
      // numeric columns may carry a factor.
      if (factor != 1 && !value.empty()) value = ShortestText(std::stod(value) * factor);
      // A flag, since an empty pump name leaves the line empty after the first column and its
      // comma is still due.
      if (!first) line += ',';
      line += Field(value);
      first = false;
    }
    out += line + "\r\n";
  };
  if (!results.error.empty()) {
    row(SegmentResult{}, true);
    return out;
  }
  // With neither an error nor segments the result is an empty string.
  for (const SegmentResult& s : results.segments) row(s, false);
  return out;
}
