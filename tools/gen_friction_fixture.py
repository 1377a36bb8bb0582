#!/usr/bin/python3
"""Writes tests/hydraulics/fixtures/churchill.csv, reference Darcy friction factors for the tests
of the pipe friction code.

Values: Churchill, S. W., "Friction-factor equation spans all fluid-flow regimes",
Chemical Engineering, 7 November 1977, p. 91-92, as implemented by Debian's python3-fluids
(fluids.friction.Churchill_1977(Re, eD)), evaluated in double precision.

Grid: 15 Reynolds numbers log-spaced from 2000 to 1e8, times 8 relative roughnesses
(0, 1e-6, 1e-5, 1e-4, 1e-3, 5e-3, 1e-2, 5e-2). eD is the dimensionless relative roughness
epsilon / D with both in the same unit; with the roughness in feet and the diameter in inches,
as TORVEX holds them, eD = 12 x epsilon(ft) / D(in), and the term 0.27 x eD of the Churchill
equation becomes 3.24 x epsilon(ft) / D(in).

Layout: one comment line starting with "#" naming the columns, then one line per point:
Re,eD,f with every number written in full double precision (repr).

Run: /usr/bin/python3 tools/gen_friction_fixture.py [output]
"""

import os
import sys

from fluids.friction import Churchill_1977

RE_COUNT = 15
RE_FIRST = 2000.0
RE_LAST = 1.0e8
ROUGHNESSES = [0.0, 1e-6, 1e-5, 1e-4, 1e-3, 5e-3, 1e-2, 5e-2]


def reynolds_grid():
    ratio = (RE_LAST / RE_FIRST) ** (1.0 / (RE_COUNT - 1))
    grid = [RE_FIRST * ratio**i for i in range(RE_COUNT)]
    grid[-1] = RE_LAST
    return grid


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "tests", "hydraulics", "fixtures", "churchill.csv")
    out_path = sys.argv[1] if len(sys.argv) > 1 else default
    lines = ["# columns Re,eD,f: Reynolds number, relative roughness epsilon/D (dimensionless), "
             "Darcy friction factor by Churchill (1977), python3-fluids Churchill_1977(Re, eD)"]
    for re_number in reynolds_grid():
        for rough in ROUGHNESSES:
            f = Churchill_1977(re_number, rough)
            lines.append(f"{re_number!r},{rough!r},{f!r}")
    with open(out_path, "w", newline="\n", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")
    print(f"wrote {len(lines) - 1} points to {os.path.normpath(out_path)}")


if __name__ == "__main__":
    main()
