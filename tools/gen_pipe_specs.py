#!/usr/bin/python3
"""Writes data/SNAMES.DAT and one data/DEMSPC<n>.DAT per pipe specification of TORVEX.

SNAMES.DAT: one record per line, the name shown in the "Specification Selection" window and
the short name shown on the data panel, both quoted. Record n is specification n.
DEMSPC<n>.DAT: record 1 the title (quoted), record 2 the absolute roughness in feet, then one
record per nominal size: the size as the engineer types it (quoted) and the inside diameter
in inches. Sizes ascend.

Inside diameters are OD - 2 x nominal (or minimum) wall, in inches, from the inch tables of:
    carbon steel       ASME B36.10M, Welded and Seamless Wrought Steel Pipe (Sch 40, Sch 80)
    stainless steel    ASME B36.19M, Stainless Steel Pipe (Sch 5S, 10S, 40S)
    PVC                ASTM D1785, PVC Plastic Pipe, Schedules 40, 80 and 120 (minimum wall)
    HDPE               IPS outside diameters, DR 11 minimum wall = OD / 11 (ASTM F714 / F2619)
    copper             ASTM B88, Seamless Copper Water Tube, type L
    ductile iron       ANSI/AWWA C151/A21.51, pressure class 350, unlined
Where Debian's python3-fluids tabulates the same schedule (fluids.piping.schedule_lookup), the
generator checks every diameter against it; its tables are metric (ISO outside diameters
for 18 and 24 in), so agreement within 0.02 in is asked.

Absolute roughness, feet (Hydraulic Institute Engineering Data Book, 2nd ed., pipe friction
section; the values go back to Moody, Trans. ASME 66, 1944):
    commercial steel 0.00015, stainless steel 0.00005, drawn tubing (PVC, copper) 0.000005,
    HDPE 0.000007 (HI plastic pipe tables), uncoated cast or ductile iron 0.00085.

At most 28 sizes per file: the size table is shown in two columns from screen row 7, and with
N sizes the left column holds INT((N + 1) / 2) + 1 of them, which must end by row 21.

Run: /usr/bin/python3 tools/gen_pipe_specs.py [data directory]    (default: data/)
"""

import os
import sys

import fluids.piping

MAX_SIZES = 28

SIZES = ["1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "4", "5", "6", "8", "10",
         "12", "14", "16", "18", "20", "24"]

# Inside diameters in inches, one column per specification, rows in the order of SIZES.
# None: the size does not exist in that product standard.
ID_TABLE = {
    #        CS 40   CS 80   SS 5S   SS 10S  SS 40S  PVC 40  PVC 80  HDPE11  Cu L    DI 350
    "1/2":   (0.622, 0.546, 0.710, 0.674, 0.622, 0.622, 0.546, 0.688, 0.545, None),
    "3/4":   (0.824, 0.742, 0.920, 0.884, 0.824, 0.824, 0.742, 0.860, 0.785, None),
    "1":     (1.049, 0.957, 1.185, 1.097, 1.049, 1.049, 0.957, 1.075, 1.025, None),
    "1 1/4": (1.380, 1.278, 1.530, 1.442, 1.380, 1.380, 1.278, 1.358, 1.265, None),
    "1 1/2": (1.610, 1.500, 1.770, 1.682, 1.610, 1.610, 1.500, 1.554, 1.505, None),
    "2":     (2.067, 1.939, 2.245, 2.157, 2.067, 2.067, 1.939, 1.943, 1.985, None),
    "2 1/2": (2.469, 2.323, 2.709, 2.635, 2.469, 2.469, 2.323, 2.353, 2.465, None),
    "3":     (3.068, 2.900, 3.334, 3.260, 3.068, 3.068, 2.900, 2.864, 2.945, 3.460),
    "4":     (4.026, 3.826, 4.334, 4.260, 4.026, 4.026, 3.826, 3.682, 3.905, 4.300),
    "5":     (5.047, 4.813, 5.345, 5.295, 5.047, 5.047, 4.813, 4.551, 4.875, None),
    "6":     (6.065, 5.761, 6.407, 6.357, 6.065, 6.065, 5.761, 5.421, 5.845, 6.400),
    "8":     (7.981, 7.625, 8.407, 8.329, 7.981, 7.981, 7.625, 7.057, 7.725, 8.550),
    "10":    (10.020, 9.562, 10.482, 10.420, 10.020, 10.020, 9.564, 8.796, 9.625, 10.580),
    "12":    (11.938, 11.374, 12.438, 12.390, 12.000, 11.938, 11.376, 10.432, 11.565, 12.640),
    "14":    (13.124, 12.500, 13.688, 13.624, 13.250, 13.126, 12.500, 11.454, None, 14.680),
    "16":    (15.000, 14.312, 15.670, 15.624, 15.250, 15.000, 14.314, 13.090, None, 16.720),
    "18":    (16.876, 16.124, 17.670, 17.624, 17.250, 16.876, 16.126, 14.728, None, 18.780),
    "20":    (18.812, 17.938, 19.624, 19.564, 19.250, 18.814, 17.938, 16.364, None, 20.840),
    "24":    (22.624, 21.562, 23.564, 23.500, 23.250, 22.626, 21.564, 19.636, None, 24.940),
}

# (window name, short name, file title, roughness ft, fluids schedule key or None)
SPECS = [
    ("Carbon Steel Sch 40", "CS SCH 40",
     "Carbon steel pipe Schedule 40 (ASME B36.10M)", 0.00015, "40"),
    ("Carbon Steel Sch 80", "CS SCH 80",
     "Carbon steel pipe Schedule 80 (ASME B36.10M)", 0.00015, "80"),
    ("Stainless Steel Sch 5S", "SS SCH 5S",
     "Stainless steel pipe Schedule 5S (ASME B36.19M)", 0.00005, "5S"),
    ("Stainless Steel Sch 10S", "SS SCH 10S",
     "Stainless steel pipe Schedule 10S (ASME B36.19M)", 0.00005, "10S"),
    ("Stainless Steel Sch 40S", "SS SCH 40S",
     "Stainless steel pipe Schedule 40S (ASME B36.19M)", 0.00005, "40S"),
    ("PVC Sch 40", "PVC SCH 40",
     "PVC pipe Schedule 40 (ASTM D1785)", 0.000005, "40D1785"),
    ("PVC Sch 80", "PVC SCH 80",
     "PVC pipe Schedule 80 (ASTM D1785)", 0.000005, "80D1785"),
    ("HDPE DR 11 (IPS)", "HDPE DR11",
     "Polyethylene pipe IPS DR 11 (ASTM F714)", 0.000007, "DR11F2619IPS"),
    ("Copper Tube Type L", "CU TYPE L",
     "Copper water tube type L (ASTM B88)", 0.000005, None),
    ("Ductile Iron Class 350", "DI CL 350",
     "Ductile iron pipe pressure class 350 unlined (AWWA C151)", 0.00085, None),
]


def nominal_value(size):
    return sum(eval(part) for part in size.split())  # "1 1/4" -> 1.25


def check_against_fluids(schedule, sizes):
    nps, di_mm, _, _ = fluids.piping.schedule_lookup[schedule]
    for size, inside in sizes:
        index = nps.index(nominal_value(size))
        other = di_mm[index] / 25.4
        assert abs(other - inside) < 0.02, (schedule, size, inside, other)


def quoted(text):
    assert '"' not in text and text.isascii()
    return f'"{text}"'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    assert len(SPECS) < 15  # the program then appends its "User Defined" entry
    names = []
    for number, (name, short, title, roughness, schedule) in enumerate(SPECS, start=1):
        column = number - 1
        sizes = [(s, ID_TABLE[s][column]) for s in SIZES if ID_TABLE[s][column] is not None]
        assert 0 < len(sizes) <= MAX_SIZES
        assert all(a[1] < b[1] for a, b in zip(sizes, sizes[1:]))
        if schedule:
            check_against_fluids(schedule, sizes)
        lines = [quoted(title), f"{roughness:.7f}".rstrip("0")]
        lines += [f"{quoted(s)},{inside:.3f}" for s, inside in sizes]
        path = os.path.join(out_dir, f"DEMSPC{number}.DAT")
        with open(path, "w", newline="\n", encoding="ascii") as out:
            out.write("\n".join(lines) + "\n")
        names.append(f"{quoted(name)},{quoted(short)}")
        print(f"wrote {os.path.normpath(path)}: {name}, {len(sizes)} sizes")
    path = os.path.join(out_dir, "SNAMES.DAT")
    with open(path, "w", newline="\n", encoding="ascii") as out:
        out.write("\n".join(names) + "\n")
    print(f"wrote {os.path.normpath(path)}: {len(names)} specifications")


if __name__ == "__main__":
    main()
