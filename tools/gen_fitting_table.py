#!/usr/bin/python3
"""Writes data/NEWKFACT.DAT, the loss coefficients of the 21 component kinds of TORVEX.

One record per line: name (quoted, at most 21 characters), K1, K-infinity. The records follow
the component key order "YOPKDGLCBNFTSMQVXRIEZ". The loss coefficient of a fitting or valve is
K = K1 / Re + K-infinity * (1 + 1 / D), D the inside diameter in inches: the two-K method of
    Hooper, W. B., "The 2-K method predicts head losses in pipe fittings",
    Chemical Engineering, 24 August 1981, p. 97 (table of K1 and K-infinity).
The pairs are taken from that table as tabulated in Debian's python3-fluids
(dictionary fluids.fittings.Hooper); the generator looks every pair up there, so a typing
error cannot creep in. The knife gate valve has no row of its own in the table: it takes the
full-bore gate valve pair, which its straight-through bore resembles.

Pump, equipment, control valve, node, end of branch and specification change have losses of
their own (or none) and carry 0, 0. The reducer and increaser entries are placeholders: the
analysis replaces their K-infinity from the two pipe diameters at run time, and their K1 of 0
leaves no Reynolds-number term.

Run: /usr/bin/python3 tools/gen_fitting_table.py [output]    (default: data/NEWKFACT.DAT)
"""

import os
import sys

from fluids.fittings import Hooper

# (key, name as shown in the listing, Hooper table row or None for 0, 0)
COMPONENTS = [
    ("Y", "Butterfly Valve", "Valve, Butterfly,"),
    ("O", "Globe Valve", "Valve, Globe, Standard"),
    ("P", "Plug Valve", "Valve, Plug, Reduced trim, Beta = 0.8"),
    ("K", "Knife Gate Valve", "Valve, Gate, Full line size, Beta = 1"),
    ("D", "Diaphragm Valve", "Valve, Diaphragm, Dam type"),
    ("G", "Gate Valve", "Valve, Gate, Full line size, Beta = 1"),
    ("L", "Lift Check Valve", "Valve, Check, Lift"),
    ("C", "Swing Check Valve", "Valve, Check, Swing"),
    ("B", "Ball Valve", "Valve, Ball, Reduced trim, Beta = 0.9"),
    ("N", "90 Degree Elbow", "Elbow, 90°, Standard (R/D = 1), Flanged/welded"),
    ("F", "45 Degree Elbow", "Elbow, 45°, Standard (R/D = 1), All types"),
    ("T", "Thru Tee", "Tee, Through, Flanged or welded"),
    ("S", "Side Out Tee", "Elbow, Elbow, Standard, Flanged/welded"),  # tee used as elbow
    ("M", "Pump", None),
    ("Q", "Equipment", None),
    ("V", "Control Valve", None),
    ("X", "Node", None),
    ("R", "Reducer", None),
    ("I", "Increaser", None),
    ("E", "End of Branch", None),
    ("Z", "Spec Change", None),
]
KEYS = "YOPKDGLCBNFTSMQVXRIEZ"


def number_text(value):
    return f"{value:g}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "NEWKFACT.DAT")
    assert "".join(key for key, _, _ in COMPONENTS) == KEYS
    lines = []
    for key, name, row in COMPONENTS:
        assert len(name) <= 21 and '"' not in name and name.isascii()
        k1, k_inf = Hooper[row] if row else (0.0, 0.0)
        lines.append(f'"{name}",{number_text(k1)},{number_text(k_inf)}')
    assert COMPONENTS[19][1].startswith("End")
    with open(out_path, "w", newline="\n", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")
    print(f"wrote {len(lines)} records to {os.path.normpath(out_path)}")


if __name__ == "__main__":
    main()
