#include <string>

#include "base/data_fields.h"
#include "hydraulics/single_values.h"
#include "refdata/loaders.h"
#include "refdata/pipe_specs.h"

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
  spec.roughness = roughness;
  p.model.current.pipeRoughness = roughness;

  spec.sizes.clear();
  while (!AtEndOfFields(r)) {
    SizeEntry e;
    e.nominalSize = ReadTextField(r);
    e.insideDiameter = SingleValue(ReadNumberField(r));
    // A size without a usable bore would give an infinite velocity; it is left out.
    if (e.insideDiameter <= 0) continue;
    spec.sizes.push_back(e);
  }
}
