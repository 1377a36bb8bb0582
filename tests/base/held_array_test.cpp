#include "base/held_array.h"

#include <gtest/gtest.h>

#include <string>

// Unwritten entries read as value-initialised ones; copies and assignments carry the entries
// written, each copy its own, also when one side holds none.
TEST(HeldArray, ReadsAsAnArrayAndCopiesWhatWasWritten) {
  HeldArray<std::string, 4> a;
  const HeldArray<std::string, 4>& view = a;
  EXPECT_EQ(view[3], "");
  size_t count = 0;
  for (const std::string& s : view) count += s.empty();
  EXPECT_EQ(count, 4u);

  const HeldArray<std::string, 4> unwritten = a;
  a[2] = "pump";
  HeldArray<std::string, 4> b = a;
  EXPECT_EQ(b[2], "pump");
  a[2] = "valve";
  EXPECT_EQ(b[2], "pump");  // a copy of its own
  EXPECT_EQ(unwritten[2], "");
  EXPECT_FALSE(a == b);
  b = a;  // into the room b has
  EXPECT_TRUE(a == b);
  b = unwritten;  // back to no entries written
  const HeldArray<std::string, 4>& bView = b;
  EXPECT_EQ(bView[2], "");
  EXPECT_TRUE(b == unwritten);
  HeldArray<std::string, 4> c = std::move(a);
  EXPECT_EQ(c[2], "valve");
  c.fill("x");
  EXPECT_EQ(c[0], "x");
  EXPECT_EQ(c[3], "x");
}
