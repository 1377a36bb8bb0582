#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "picture_reference.h"

TEST(FormatPicture, DigitPositionsPointsSignsAndOverflow) {
  struct Case {
    double value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {5, "###", "  5"},
      {0, "###", "  0"},
      {123, "###", "123"},
      {1234, "###", "%1234"},  // too wide: in full behind %
      {-5, "##", "-5"},        // the sign takes a position
      {-5, "#", "%-5"},        // no position left for the sign
      {-12, "###", "-12"},
      {12.345, "####.##", "  12.35"},  // rounded to the decimals shown
      {12.344, "####.##", "  12.34"},
      {0.5, "##.##", " 0.50"},  // a free position takes the 0
      {0.5, "#.##", "0.50"},
      {-0.5, "#.##", "-.50"},  // the sign takes the 0's position
      {0.25, ".##", ".25"},
      {0.999, ".##", "%1.00"},  // rounding carries past the picture
      {99.996, "##.##", "%100.00"},
      {-0.001, "##.##", " 0.00"},  // rounds to zero: no sign
      {2.5, "#", "3"},             // halves away from zero
      {-2.5, "##", "-3"},
      {0.125, "#.##", "0.13"},
      {2.675, "#.##", "2.68"},  // the decimal 2.675, not its binary value
      {10, "##. ", "10. "},     // a final point belongs to the field
      {3, "###. ", "  3. "},
      {500, "###### GPM          ", "   500 GPM          "},
      {1.25, "  ##.###         ", "   1.250         "},
      {14.696, "####.### PSIA", "  14.696 PSIA"},
      {68, "####.#", "  68.0"},
      {1234567, "#,###,###", "1,234,567"},
      {1234.5, "#####,.#", " 1,234.5"},
      {7, "MAT'L SPEC ##", "MAT'L SPEC  7"},
      {12, "Branch No. ## ends here", "Branch No. 12 ends here"},  // "." before a blank is text
      {5, "no field", "no field"},
      {1e30, "###", "%1000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.shown) << c.value << " through " << c.picture;
  }
}

// The pictures the reports and screens print their lines with, each field in its text:
// right-aligned and rounded in its place, the text around it as it stands, "%" in front of a
// value too wide for its field and the rest of the line moved on by the overflow.
TEST(FormatPicture, ThePicturesOfTheReportLines) {
  struct Case {
    double value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {-12.346, "######.##", "   -12.35"},
      {0.0451, "##.###", " 0.045"},
      {-1.5, "##.###", "-1.500"},
      {1234.5678, "####.####", "1234.5678"},
      {0.98765, "#.###", "0.988"},
      {2.25, "#.#", "2.3"},  // 2.25 as a decimal: the half goes up
      {123456, "#####", "%123456"},
      {14, "B##", "B14"},
      {3, "D##", "D 3"},
      {12.3, "PRESSURE HEAD AT NODE 1 = #####.##", "PRESSURE HEAD AT NODE 1 =    12.30"},
      {2.046, "Frict Hd         = #####.## '/100'", "Frict Hd         =     2.05 '/100'"},
      {1.25, "Stock Factor     =    ##.#", "Stock Factor     =     1.3"},
      {123.4, "Stock Factor     =    ##.#", "Stock Factor     =    %123.4"},
      {7.126, "Vmax             =  ####.## FPS", "Vmax             =     7.13 FPS"},
      {12345.678, "Segment velocity is #####.## FPS", "Segment velocity is 12345.68 FPS"},
      {3, "for Branch ### in PSIG :", "for Branch   3 in PSIG :"},
      {250, "##### GPM X", "  250 GPM X"},
      {-4, "#### FT", "  -4 FT"},
      {100, "## IN", "%100 IN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.shown) << c.value << " through " << c.picture;
  }
  EXPECT_EQ(FormatFields("Branch end pressure head = ####.## PSIG + ###.## ' Static Head + ##.## "
                         "' added for siphon protection = ###.##",
                         12.5, -3.254, 100.0, 10.255),
            "Branch end pressure head =   12.50 PSIG +  -3.25 ' Static Head + %100.00 ' added "
            "for siphon protection =  10.26");
  EXPECT_EQ(FormatFields("####.## FT OF TOTAL PUMP HEAD X SG OF #.### / 3960 = ####.##", 150.0f,
                         0.998f, 37.8f),
            " 150.00 FT OF TOTAL PUMP HEAD X SG OF 0.998 / 3960 =   37.80");
  EXPECT_EQ(FormatFields(" Branch No. ## ends here ", 3), " Branch No.  3 ends here ");
  EXPECT_EQ(FormatFields(" Branch No. ### ends here ", 120), " Branch No. 120 ends here ");
  // The report pictures 1 to 6: k digit positions, a point and two decimals.
  const char* report[] = {"#.##", "##.##", "###.##", "####.##", "#####.##", "######.##"};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(FormatPicture(9.994, report[k - 1]).size(), static_cast<size_t>(k + 3)) << k;
    EXPECT_EQ(FormatPicture(-0.5, report[k - 1]),
              std::string(static_cast<size_t>(k > 1 ? k - 2 : 0), ' ') + (k > 1 ? "-0.50" : "-.50"))
        << k;
  }
}

TEST(FormatPicture, FloatsAreTakenAsTheDecimalTheyHold) {
  EXPECT_EQ(FormatPicture(2.675f, "#.##"), "2.68");
  EXPECT_EQ(FormatPicture(1.005f, "#.##"), "1.01");
  EXPECT_EQ(FormatPicture(150.005f, "####.##"), " 150.01");
  EXPECT_EQ(FormatPicture(0.1f, "#.#########"), "0.100000000");
  EXPECT_EQ(FormatPicture(42, "####"), "  42");  // integers of any type
  EXPECT_EQ(FormatPicture(int16_t{-7}, "###"), " -7");
}

TEST(FormatPicture, NonFiniteValuesShowAsZero) {
  EXPECT_EQ(FormatPicture(std::numeric_limits<double>::quiet_NaN(), "##.##"), " 0.00");
  EXPECT_EQ(FormatPicture(std::numeric_limits<double>::infinity(), "###"), "  0");
  EXPECT_EQ(FormatPicture(-std::numeric_limits<float>::infinity(), "###"), "  0");
}

TEST(FormatFields, EachFieldTakesTheNextValue) {
  EXPECT_EQ(FormatFields("Node ### to Node ###", 1, 2), "Node   1 to Node   2");
  EXPECT_EQ(FormatFields("   #### ft ## in ##/16", -12, 3, 8), "    -12 ft  3 in  8/16");
  EXPECT_EQ(FormatFields("MIN IN=###.# PSIG    LOSS =###.# PSI", 25.0f, 3.25f),
            "MIN IN= 25.0 PSIG    LOSS =  3.3 PSI");
  // The text stops before a field without a value; extra values are ignored.
  EXPECT_EQ(FormatFields("A ## B ## C", 1), "A  1 B ");
  EXPECT_EQ(FormatFields("A ## B", 1, 2, 3), "A  1 B");
  const double values[] = {4, 5};
  EXPECT_EQ(FormatFields("##/##", std::span<const double>(values)), " 4/ 5");
}

TEST(NumberText, SevenSignificantDigitsWithoutLeadingBlank) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {5, "5"},
      {-3, "-3"},
      {0, "0"},
      {0.5, ".5"},
      {0.25, ".25"},
      {-0.25, "-.25"},
      {12.35, "12.35"},
      {6.5, "6.5"},
      {12.35f, "12.35"},  // a float's binary tail is beyond 7 digits
      {0.1f, ".1"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      {1234567.4, "1234567"},
      {123.45678, "123.4568"},
      {0.01, ".01"},
      {0.0012345, ".0012345"},
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {99999999, "1E+08"},
      {-25000000, "-2.5E+07"},
      {0.00012345678, "1.234568E-04"},
      {1.5e-8, "1.5E-08"},
      {std::nan(""), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(ListNumber, BlankForTheSignAndOneAfter) {
  EXPECT_EQ(ListNumber(5), " 5 ");
  EXPECT_EQ(ListNumber(-5), "-5 ");
  EXPECT_EQ(ListNumber(12), " 12 ");
  EXPECT_EQ(ListNumber(0), " 0 ");
  EXPECT_EQ(ListNumber(2.5), " 2.5 ");
}

// The pictures over many values, against the formatting as it was first written (kept in
// picture_reference.h): every text the same, for doubles and floats of every size, halves at
// the rounding place, values that carry into a new digit, negatives and values too wide.
TEST(FormatPicture, EveryTextAsTheReferenceFormatting) {
  const char* pictures[] = {
      "###",       "##.###",   "####.##",   "#.##",      "######",     "#,###,###", "#####,.#",
      ".##",       "##. ",     "#",         "##",        "######.##",  "#.#########",
      "MIN IN=###.# PSIG",     "Node ### to Node ###",   "no field",   "A ## B ## C",
      "#### FT ## IN ##/16",   "####.## FT OF TOTAL PUMP HEAD X SG OF #.### / 3960 = ####.##"};
  std::mt19937_64 random(18);
  std::vector<double> values = {0, -0.0, 0.5, -0.5, 0.125, 2.675, 99.995, 9.9995, 999.5, 1e30,
                                -1e30, 1e-30, 123456789.0, 0.0451, 1234.5678,
                                // floats whose decimal form is whole units off their binary value
                                1e12, 999999995904.0, 16777217.0, 524287.995, 524288.005};
  for (int i = 0; i < 2500; ++i) {
    const int magnitude = static_cast<int>(random() % 13) - 6;  // 1e-6 to 1e6
    double v = std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, magnitude);
    if (i % 3 == 0) v = std::round(v * 1000.0) / 1000.0 + 0.0005;  // a half at the third place
    if (i % 5 == 0) v = std::floor(v) + 0.995;                     // carries into the next digit
    if (i % 2 == 0) v = -v;
    values.push_back(v);
    // A number as typed: a few digits and a point, so that halves stand at every place.
    const double typed = static_cast<double>(random() % 10000000) /
                         std::pow(10.0, static_cast<double>(random() % 7));
    values.push_back(i % 2 ? typed : -typed);
  }
  for (double v : values) {
    const float f = static_cast<float>(v);
    for (const char* picture : pictures) {
      ASSERT_EQ(FormatPicture(v, picture), picture_reference::FormatPicture(v, picture))
          << v << " through " << picture;
      ASSERT_EQ(FormatPicture(f, picture), picture_reference::FormatPicture(f, picture))
          << f << " through " << picture;
      std::string appended = "x";
      AppendPicture(appended, v, picture);
      ASSERT_EQ(appended, "x" + picture_reference::FormatPicture(v, picture));
      const double three[] = {v, -v / 7, v * 1000};
      ASSERT_EQ(FormatFields(picture, std::span<const double>(three)),
                picture_reference::FormatFields(picture, three))
          << v << " through " << picture;
    }
    ASSERT_EQ(NumberText(v), picture_reference::NumberText(v)) << v;
    ASSERT_EQ(NumberText(f), picture_reference::NumberText(f)) << f;
    ASSERT_EQ(DecimalOfFloat(f), picture_reference::DecimalOfFloat(f)) << f;
  }
}
