// The units of the document's own pages (the data sheet, the chart, the drawing): US customary
// as the reports print, or SI. One table of conversion factors, each with its definition; the
// report pages themselves always stay as printed.
#pragma once
#include <string>

#include "output/document_settings.h"

enum class Quantity {
  kFlow,        // gpm           -> m3/h
  kHead,        // ft of liquid  -> m of liquid
  kLength,      // ft            -> m
  kDiameter,    // in            -> mm
  kPressure,    // psi           -> kPa
  kPower,       // hp            -> kW
  kViscosity,   // cP            -> mPa.s
  kVelocity,    // ft/s          -> m/s
  kTemperature, // deg F         -> deg C
};

struct UnitValue {
  double value = 0;
  std::string unit;  // the unit's name as printed on the page
};

// A value held in the program's US customary unit, in the unit system asked for.
UnitValue InUnits(Quantity q, double usValue, UnitSystem units);
// The unit's name alone.
std::string UnitName(Quantity q, UnitSystem units);

// A result named with its US customary unit at the end of its key ("totalHeadFt", "flowGpm",
// "dischargePsig", "insideDiameterIn", "hydraulicHorsepower"), in the unit system asked for: the
// key with the SI unit's name in place of the US one ("totalHeadM", "flowM3h",
// "dischargeKpaGauge", "insideDiameterMm", "hydraulicPowerKw") and the factor its value is
// multiplied by. A key without a unit (or US units asked for) stays as it is, factor 1.
struct KeyedUnit {
  std::string key;
  double factor = 1;
};
KeyedUnit KeyInUnits(const std::string& key, UnitSystem units);
