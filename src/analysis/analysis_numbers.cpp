/*
 * Raises the overflow trap behind the inline guard Stored, and tests segment descriptions by a
 * case-sensitive substring search.
 */
#include "analysis/analysis_numbers.h"

#include "base/errors.h"
#include "base/numbers.h"

void RaiseOverflow() {
  throw TrapError(ErrorCode::kOverflow, "analysis: a value beyond the program's numbers");
}

bool DescriptionHas(const SegmentRecord& seg, std::string_view text) {
  return std::string_view(seg.description.data(), seg.description.size()).find(text) !=
         std::string_view::npos;
}
