#include <string>
#include <utility>
#include <vector>

#include "base/data_fields.h"
#include "base/errors.h"
#include "hydraulics/single_values.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"

bool IsPipeBore(double insideDiameter) {
  return insideDiameter >= kMinBoreInches && insideDiameter < kMaxBoreInches;
}

std::string SpecFileName(int specNo) {
  return "DEMSPC" + std::to_string(specNo) + ".DAT";
}

void LoadSpec(Program& p) {
  PipeSpec& spec = p.spec;
  if (spec.currentSpec == 0) spec.currentSpec = p.model.current.specNo;
  LoadSpecList(p);

  FieldReader r;
  OpenFieldReader(r, p.config.dataPath + SpecFileName(spec.currentSpec));
  ReadTextField(r);  // the title
  float roughness = SingleValue(ReadNumberField(r));
  if (roughness < 0) roughness = 0;

  // The sizes are read whole before the table in force is replaced: a damaged file leaves the
  // specification in force as it was. A bore out of the range of pipe is a damaged file.
  std::vector<SizeEntry> sizes;
  while (!AtEndOfFields(r)) {
    SizeEntry e;
    e.nominalSize = ReadTextField(r);
    e.insideDiameter = SingleValue(ReadNumberField(r));
    if (!IsPipeBore(e.insideDiameter)) {
      throw TrapError(ErrorCode::kBadRecordNumber,
                      r.name + ": row " + std::to_string(sizes.size() + 3) + ": inside diameter " +
                          "not from 0.1 to below 200 inches");
    }
    sizes.push_back(e);
  }
  spec.roughness = roughness;
  p.model.current.pipeRoughness = roughness;
  spec.sizes = std::move(sizes);
}
