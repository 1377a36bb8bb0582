#!/usr/bin/python3
"""Writes data/WATER.DAT, the water property table of TORVEX.

Each of the 333 rows holds, for saturated liquid water at one temperature:
    temperature (deg F), specific gravity (relative to saturated water at 60 deg F),
    vapour pressure (PSIA), viscosity (centipoise)
separated by commas, one row per line, LF line ends, ascending in temperature from 32 to 705.4.

Source of every figure: IAPWS-IF97 (the IAPWS Industrial Formulation 1997 for the
thermodynamic properties of water and steam, revised 2007), saturated liquid (x = 0), as
implemented by the Debian package python3-iapws (class iapws.IAPWS97). Viscosity is the
IAPWS 2008 formulation for the viscosity of ordinary water substance as used by that class
(without the critical enhancement, which is infinite at the critical point itself).

Temperature grid (333 rows), finest where pumping systems mostly work:
    32 to 212 deg F in steps of 1    (181 rows)  cold and hot water, paper stock, condensate
    214 to 400 deg F in steps of 2   ( 94 rows)  pressurised hot water, boiler feed
    405 to 600 deg F in steps of 5   ( 40 rows)
    610 to 690 deg F in steps of 10  (  9 rows)
    695, 700, 702, 704, 705 deg F    (  5 rows)  closer again where the properties turn fast
    705.1 to 705.4 deg F by 0.1      (  4 rows)  the critical point and the rows above it
With straight-line interpolation between rows, the relative error against IF97 stays below
0.02 % (specific gravity, viscosity) and 0.04 % (vapour pressure) up to 600 deg F, below
0.5 % up to 700 deg F; in the last few degrees below the critical point the saturated liquid
properties change too steeply for any table (about 4 % between 700 and 705.1 deg F).

The critical point of water is 647.096 K = 705.10 deg F (22.064 MPa, 322 kg/m3). IAPWS97 has
no saturated liquid above it, so the rows above the critical temperature (705.2, 705.3 and
705.4 deg F) carry the critical-point values: density 322 kg/m3, pressure 22.064 MPa and the
viscosity of that state. The 705.1 deg F row lies 0.002 K below the critical temperature and
is computed as saturated liquid.

Run with Debian's interpreter (the one that sees python3-iapws):
    /usr/bin/python3 tools/gen_water_table.py [output]     (default: data/WATER.DAT)
"""

import math
import os
import sys

from iapws import IAPWS97
from iapws._iapws import Pc, Tc, _Viscosity, rhoc

PSI_PER_MPA = 1.0e6 / 6894.757293168  # 1 psi = 6894.757293168 Pa (exact, from lbf and in)
ROW_COUNT = 333


def fahrenheit_to_kelvin(t_f):
    return (t_f - 32.0) / 1.8 + 273.15


def steps(first, last, step):
    count = round((last - first) / step)
    return [round(first + i * step, 4) for i in range(count + 1)]


def temperature_grid():
    grid = (steps(32, 212, 1) + steps(214, 400, 2) + steps(405, 600, 5) + steps(610, 690, 10) +
            [695, 700, 702, 704, 705] + steps(705.1, 705.4, 0.1))
    assert len(grid) == ROW_COUNT, len(grid)
    assert all(a < b for a, b in zip(grid, grid[1:]))
    assert grid[0] == 32 and grid[-1] == 705.4
    return grid


def saturated_liquid(t_f):
    """(density kg/m3, pressure MPa, viscosity Pa s) of saturated liquid water at t_f deg F,
    or the critical-point values above the critical temperature."""
    t_k = fahrenheit_to_kelvin(t_f)
    if t_k >= Tc:
        return rhoc, Pc, _Viscosity(rhoc, Tc), True
    water = IAPWS97(T=t_k, x=0)
    return water.rho, water.P, water.mu, False


def significant(value, digits=6):
    """Fixed-point text of value with the given number of significant digits (no exponent)."""
    if value == 0:
        return "0"
    decimals = max(0, digits - 1 - math.floor(math.log10(abs(value))))
    return f"{value:.{decimals}f}"


def temperature_text(t_f):
    return f"{t_f:.1f}".rstrip("0").rstrip(".")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "WATER.DAT")
    rho_60 = saturated_liquid(60.0)[0]
    rows = []
    critical_rows = []
    for t_f in temperature_grid():
        rho, p_mpa, mu, critical = saturated_liquid(t_f)
        if critical:
            critical_rows.append(temperature_text(t_f))
        rows.append(",".join([
            temperature_text(t_f),
            significant(rho / rho_60),
            significant(p_mpa * PSI_PER_MPA),
            significant(mu * 1000.0),
        ]))
    with open(out_path, "w", newline="\n", encoding="ascii") as out:
        out.write("\n".join(rows) + "\n")
    print(f"wrote {len(rows)} rows to {os.path.normpath(out_path)}")
    print(f"note: water's critical point is {Tc} K = {(Tc - 273.15) * 1.8 + 32:.2f} deg F; "
          f"rows {', '.join(critical_rows)} deg F lie above it and carry the critical-point "
          f"values ({rhoc} kg/m3, {Pc * PSI_PER_MPA:.1f} PSIA).")


if __name__ == "__main__":
    main()
