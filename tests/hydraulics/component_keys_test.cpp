// The component key string has one definition: the loss rules of the hydraulics and the
// component numbers of the model include it together and agree on every letter.
#include <gtest/gtest.h>

#include "hydraulics/component_losses.h"
#include "model/directions.h"

namespace {

TEST(ComponentKeys, HydraulicsAndModelNumberTheKeysAlike) {
  EXPECT_EQ(kComponentKeyLetters, "YOPKDGLCBNFTSMQVXRIEZ");
  for (int c = 0; c < 256; ++c) {
    const char key = static_cast<char>(c);
    EXPECT_EQ(ComponentKind(key), ComponentNumber(key)) << "key code " << c;
  }
  for (int kind = 1; kind <= kComponentKinds; ++kind) {
    EXPECT_EQ(ComponentKind(ComponentLetter(kind)), kind);
  }
  EXPECT_EQ(Kind::kReducer, Component::kReducer);
  EXPECT_EQ(Kind::kSpecChange, Component::kSpecChange);
}

}  // namespace
