#!/usr/bin/env python3
"""usage: platform/sim/registry/make_case_table.py > name_case_table.cpp

Writes name_case_table.cpp to standard output: the upper-case table names
are compared by, for each lower-case letter of the blocks below, the capital
it is one name with. The platform's table keeps a letter's simple upper-case
mapping only where the capital maps back to that letter, so the dotless i,
the long s, the micro sign, the final sigma and the Greek symbol forms have
none. Run once; the output is kept.

  -h, --help   this text
"""
import sys

if sys.argv[1:2] in (["-h"], ["--help"]):
    sys.stdout.write(__doc__)
    sys.exit(0)
if sys.argv[1:]:
    what = "takes no arguments"
    if sys.argv[1].startswith("-"):
        what = "unknown option '%s'" % sys.argv[1]
    sys.stderr.write("make_case_table: %s (see --help)\n" % what)
    sys.exit(2)

BLOCKS = [
    (0x0000, 0x007F, "Basic Latin"),
    (0x0080, 0x00FF, "Latin-1 Supplement"),
    (0x0100, 0x017F, "Latin Extended-A"),
    (0x0370, 0x03FF, "Greek and Coptic"),
    (0x0400, 0x04FF, "Cyrillic"),
    (0xFF00, 0xFFEF, "Halfwidth and Fullwidth Forms"),
]

pairs = []
for first, last, _ in BLOCKS:
    for code in range(first, last + 1):
        upper = chr(code).upper()
        if len(upper) == 1 and upper != chr(code) and upper.lower() == chr(code):
            pairs.append((code, ord(upper)))

# Runs of letters a constant step apart with a constant distance to their capitals.
runs = []
for lower, upper in pairs:
    if runs:
        run = runs[-1]
        step = run["step"] or lower - run["first"]
        if upper - lower == run["delta"] and lower - run["last"] == step:
            run["last"], run["step"] = lower, step
            continue
    runs.append({"first": lower, "last": lower, "delta": upper - lower, "step": 0})

out = sys.stdout
out.write("// The upper-case table of names, written by make_case_table.py from the Unicode data: runs of\n"
          "// lower-case letters and the distance to their capitals, in order.\n"
          "#include \"platform/sim/registry/name_case_table.h\"\n\nnamespace sim {\n\n"
          "const CaseRun kCaseRuns[kCaseRunCount] = {\n")
for run in runs:
    out.write("    {0x%04X, 0x%04X, %d, %d},\n" % (run["first"], run["last"], run["delta"], run["step"] or 1))
out.write("};\n\n}  // namespace sim\n")
sys.stderr.write("%d runs; blocks: %s\n" % (len(runs), ", ".join(b[2] for b in BLOCKS)))
