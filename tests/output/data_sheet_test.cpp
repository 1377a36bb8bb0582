/*
 * Checks the figure drawn for a pump data sheet through the text of its labels. One fixed sheet is
 * turned into a Figure in a chosen unit system; its labels are then either joined into one string
 * and searched, or walked in order to compare their positions and roles.
 */
#include "output/data_sheet.h"

#include <gtest/gtest.h>

namespace {

std::string SheetText(const Figure& f) {
  std::string text;
  // The newline after each label keeps a search from matching across the end of one label and the
  // start of the next.
  for (const FigureLabel& l : f.labels) text += l.text + "\n";
  return text;
}

DataSheet Sheet() {
  DataSheet d;
  d.projectNo = "100";
  d.pumpNo = "P1";
  // One fluid has a viscosity and no consistency, the other a consistency and no viscosity, so the
  // cases below can look for both texts.
  d.fluids = {{"Water", 60, 1.0, false, 1.121, 0}, {"Kraft", 100, 1.0, true, 0, 3.5}};
  d.designFlowGpm = 600;
  d.heads = {{"Static head", 20}, {"Pipe friction", 0}};
  d.totalHeadFt = 49.12;
  d.npshAvailableFt = 42.09;
  d.dischargePsig = 25.04;
  d.maxInletPsig = 4.33;
  d.hydraulicHp = 7.44;
  return d;
}

// Each figure of the sheet in SI against its conversion by hand.
TEST(DataSheet, SiUnitsConvertEveryFigure) {
  const std::string us = SheetText(DataSheetFigure(Sheet(), UnitSystem::kUsCustomary));
  const std::string si = SheetText(DataSheetFigure(Sheet(), UnitSystem::kSi));
  const struct {
    const char* usText;
    const char* siText;  // by hand
  } cases[] = {
      {"600.00 gpm", "136.27 m\u00b3/h"},   // 600 x 3.785411784 x 60 / 1000 = 136.2748
      {"49.12 ft", "14.97 m"},             // 49.12 x 0.3048 = 14.9718
      {"20.00 ft", "6.10 m"},              // 20 x 0.3048 = 6.096
      {"42.09 ft", "12.83 m"},             // 42.09 x 0.3048 = 12.8290
      {"25.04 psi", "172.64 kPa"},         // 25.04 x 6.894757293168 = 172.6447
      {"4.33 psi", "29.85 kPa"},           // 4.33 x 6.894757 = 29.8543
      {"7.44 hp", "5.55 kW"},              // 7.44 x 0.74569987 = 5.5480
      {"60.0 \u00b0F", "15.6 \u00b0C"},    // (60 - 32) / 1.8 = 15.56
      {"1.121 cP", "1.121 mPa\u00b7s"},    // 1 cP = 1 mPa s
      {"consistency 3.50 %", "consistency 3.50 %"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(us.find(c.usText), std::string::npos) << c.usText << "\n" << us;
    EXPECT_NE(si.find(c.siText), std::string::npos) << c.siText << "\n" << si;
  }
  // A head of 0 is left out of the parts.
  EXPECT_EQ(us.find("Pipe friction"), std::string::npos);
}

TEST(DataSheet, CriticalWarningsComeFirstInTheColourOfAFailedCheck) {
  DataSheet d = Sheet();
  // The caution goes in first, so the order found in the figure cannot simply be the order of the
  // input.
  d.warnings = {{"caution", "velocity 13.1 ft/s"}, {"critical", "NPSH available below 0"}};
  const Figure f = DataSheetFigure(d, UnitSystem::kUsCustomary);
  size_t critical = 0, caution = 0;
  for (size_t i = 0; i < f.labels.size(); ++i) {
    // rfind from position 0 can only match at the front, which makes this a prefix test.
    if (f.labels[i].text.rfind("CRITICAL:", 0) == 0) {
      critical = i;
      EXPECT_EQ(f.labels[i].role, FigureRole::Mismatch);
    }
    if (f.labels[i].text.rfind("CAUTION:", 0) == 0) {
      caution = i;
      EXPECT_EQ(f.labels[i].role, FigureRole::Label);
    }
  }
  // Index 0 stands for not found, so a missing critical label stops here; a missing caution leaves
  // 0 and fails the next comparison.
  ASSERT_GT(critical, 0u);
  EXPECT_LT(critical, caution);
}

}  // namespace
