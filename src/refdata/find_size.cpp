#include <string>

#include "model/records.h"
#include "refdata/pipe_specs.h"
#include "refdata/refdata_screens.h"
#include "screen/screen_services.h"

namespace {

constexpr int kSpecChangeKey = 21;  // "Z": the specification change being placed

}  // namespace

void FindSize(Program& p) {
  SegmentRecord& seg = p.model.current;
  const std::string wanted = Trimmed(FieldText(seg.nominalSize));
  for (const SizeEntry& e : p.spec.sizes) {
    if (Trimmed(e.nominalSize) == wanted) {
      seg.insideDiameter = e.insideDiameter;
      p.spec.sizeFound = -1;
      if (!p.builder.editFlag) ClearPromptArea(p, 0);
      return;
    }
  }

  p.spec.sizeFound = 0;
  ClearPromptArea(p, 0);
  // A specification change looks the old size up in the new specification: no message, and
  // the size stays for the engineer to change.
  if (p.builder.placingKey == kSpecChangeKey) return;
  Tone(p, "O3T150A");
  const std::string message = wanted + " inch pipe is not included";
  SetColour(p, Colour::kYellow, Colour::kBlack);
  PrintAt(p, 19, (39 - static_cast<int>(message.size())) / 2 + 1, message);
  PrintAt(p, 20, 10, "in this spec. Try again");
  Pause(p, 1);
  AssignText(seg.nominalSize, "");
  if (!p.builder.editFlag) ClearPromptArea(p, 0);
}
