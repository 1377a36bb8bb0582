/*
 * Builds the JSON document of a pump from its plain results, first always in US units, and then,
 * if asked, rewrites the finished document in SI units. The rewriting goes by key names alone, so
 * the name a value is stored under decides whether and how it is converted. Measured values pass
 * through Number, which keeps the output valid JSON, and the line form runs both steps and writes
 * the text.
 */
#include "output/json_results.h"

#include <cmath>

#include "output/result_numbers.h"

namespace {

using Json = nlohmann::ordered_json;

// A single as the shortest decimal that reads back as the same single (0.1f is 0.1, not
// 0.10000000149011612), so that the figures are those the program holds.
Json Number(float value) {
  // JSON has no form for infinity or NaN, so null stands for them. Readers must accept null under
  // any key filled through Number.
  if (!std::isfinite(value)) return nullptr;
  return std::stod(ShortestText(value));
}

// Without this overload a double, such as the Reynolds number, would be narrowed to a single on
// its way through the one above.
Json Number(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

Json HeadsJson(const ResultsHeads& h) {
  // A braced list whose elements are all pairs starting with a string becomes an object, not an
  // array, and ordered_json keeps the pairs in the order written here.
  return {
      {"staticHeadFt", Number(h.totals.staticHead)},
      {"pipeFrictionFt", Number(h.totals.pipeFriction)},
      {"fittingsFt", Number(h.totals.fittings)},
      {"valvesFt", Number(h.totals.valves)},
      {"equipmentFt", Number(h.totals.equipment)},
      {"eqptMinInletFt", Number(h.totals.eqptMinInlet)},
      {"velocityHeadChangeFt", Number(h.totals.velocityHeadChange)},
      {"balanceFt", Number(h.totals.balance)},
      {"entranceExitFt", Number(h.totals.entranceExit)},
      {"siphonFt", Number(h.totals.siphon)},
      {"pipeToleranceFt", Number(h.pipeTolerance)},
      {"pressureDifferenceFt", Number(h.pressureDifference)},
      {"totalPumpHeadFt", Number(h.totalPumpHead)},
  };
}

// A branch that was not analysed is written with all its keys too; a reader has to look at
// "analysed" before using its figures.
Json BranchJson(const BranchResult& b) {
  return {
      {"branch", b.branch},
      {"path", b.path},
      {"analysed", b.analysed},
      {"endNode", b.endNode},
      {"endPressurePsig", Number(b.endPressurePsig)},
      {"endLevelFt", Number(b.endLevelFt)},
      {"headFt", Number(b.headFt)},
      {"balanceHeadFt", Number(b.balanceHeadFt)},
      {"controlValveLossFt", Number(b.controlValveLossFt)},
      {"eqptInletHeadFt", Number(b.eqptInletHeadFt)},
      {"siphonHeadFt", Number(b.siphonHeadFt)},
      {"excessHeadFt", Number(b.excessHeadFt)},
  };
}

Json SegmentJson(const SegmentResult& s) {
  return {
      {"branch", s.branch},
      {"segment", s.record},
      {"fromNode", s.fromNode},
      {"toNode", s.toNode},
      {"description", s.description},
      {"fluid", s.fluid},
      {"fluidClass", s.fluidClass},
      {"nominalSize", s.nominalSize},
      {"insideDiameterIn", Number(s.insideDiameterIn)},
      {"lengthFt", Number(s.lengthFt)},
      {"flowGpm", Number(s.flowGpm)},
      {"velocityFps", Number(s.velocityFps)},
      {"reynolds", Number(s.reynolds)},
      {"zone", s.zone},
      {"frictionFtPer100Ft", Number(s.frictionPer100Ft)},
      {"specificGravity", Number(s.specificGravity)},
      {"vaporPressurePsia", Number(s.vaporPressurePsia)},
      {"suctionSide", s.suctionSide},
      {"staticHeadFt", Number(s.staticHeadFt)},
      {"pipeFrictionFt", Number(s.pipeFrictionFt)},
      {"fittingsFt", Number(s.fittingsFt)},
      {"valvesFt", Number(s.valvesFt)},
      {"equipmentFt", Number(s.equipmentFt)},
      {"velocityHeadChangeFt", Number(s.velocityHeadChangeFt)},
      {"entranceExitFt", Number(s.entranceExitFt)},
      {"eqptMinInletFt", Number(s.eqptMinInletFt)},
      {"siphonFt", Number(s.siphonFt)},
      {"balanceFt", Number(s.balanceFt)},
      {"totalLossFt", Number(s.totalLossFt)},
      {"totalLossLocalFt", Number(s.totalLossLocalFt)},
      {"pressureHeadLocalFt", Number(s.pressureHeadLocalFt)},
  };
}

Json WarningJson(const Warning& w) {
  // The level is written as its name, not as the number of the enumerator.
  return {
      {"level", WarningLevelName(w.level)},
      {"code", w.code},
      {"branch", w.branch},
      {"segment", w.segment},
      {"node", w.node},
      {"message", w.message},
  };
}

}  // namespace

nlohmann::ordered_json ResultsJson(const PumpResults& r) {
  Json doc = {{"schemaVersion", kResultsSchemaVersion}, {"pump", r.name}};
  // The error text, not the code, decides. An error document ends after the version, the pump and
  // the error, so none of the keys below can be counted on in it.
  if (!r.error.empty()) {
    doc["error"] = {{"code", r.errorCode}, {"message", r.error}};
    return doc;
  }
  doc["projectNo"] = r.projectNo;
  doc["projectName"] = r.projectName;
  doc["pumpNo"] = r.pumpNo;
  doc["user"] = r.user;
  doc["pumpingFrom"] = r.pumpingFrom;
  doc["pumpingTo"] = r.pumpingTo;
  doc["fluids"] = r.fluids;
  doc["designFlowGpm"] = Number(r.designFlowGpm);
  doc["pumpSpecificGravity"] = Number(r.pumpSpecificGravity);
  doc["sizingBranch"] = r.sizingBranch;
  doc["sizingEndNode"] = r.sizingEndNode;
  doc["heads"] = HeadsJson(r.heads);
  // The same value as totalPumpHeadFt within "heads", repeated at the top level.
  doc["totalHeadFt"] = Number(r.heads.totalPumpHead);
  doc["totalDynamicHeadFt"] = Number(r.totalDynamicHeadFt);
  doc["npshAvailableFt"] = Number(r.npshAvailableFt);
  doc["dischargePsig"] = Number(r.dischargePsig);
  doc["maxInletPsig"] = Number(r.maxInletPsig);
  doc["hydraulicHorsepower"] = Number(r.hydraulicHorsepower);
  // Started as an array so that a pump with no branches gives [] and not null, which is what an
  // untouched Json value would write. The two lists below do the same.
  Json branches = Json::array();
  for (const BranchResult& b : r.branches) branches.push_back(BranchJson(b));
  doc["branches"] = std::move(branches);
  Json segments = Json::array();
  for (const SegmentResult& s : r.segments) segments.push_back(SegmentJson(s));
  doc["segments"] = std::move(segments);
  Json warnings = Json::array();
  for (const Warning& w : r.warnings) warnings.push_back(WarningJson(w));
  doc["warnings"] = std::move(warnings);
  return doc;
}

nlohmann::ordered_json ResultsJsonInUnits(const nlohmann::ordered_json& doc, UnitSystem units) {
  if (units == UnitSystem::kUsCustomary) return doc;
  if (doc.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& item : doc) out.push_back(ResultsJsonInUnits(item, units));
    return out;
  }
  // Ends the recursion: texts, booleans, nulls and bare numbers come back unchanged. Numbers are
  // converted in the loop below, where their key is known.
  if (!doc.is_object()) return doc;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : doc.items()) {
    const KeyedUnit k = KeyInUnits(key, units);
    // A factor of 1 leaves the number as it is, so integers such as "branch" are not turned into
    // doubles. A null under a key with a unit still gets the new key and stays null.
    if (value.is_number() && k.factor != 1) {
      out[k.key] = value.get<double>() * k.factor;
    } else {
      out[k.key] = ResultsJsonInUnits(value, units);
    }
    // Keys keep the order of insertion, so adding it at this point puts "units" straight after the
    // version.
    if (key == "schemaVersion") out["units"] = "si";
  }
  return out;
}

std::string ResultsJsonLine(const PumpResults& results, UnitSystem units) {
  // The texts are UTF-8; should a byte that is none slip through, it is replaced rather than
  // ending the output.
  return ResultsJsonInUnits(ResultsJson(results), units)
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}
