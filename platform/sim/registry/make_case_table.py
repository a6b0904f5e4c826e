#!/usr/bin/env python3
"""usage: platform/sim/registry/make_case_table.py > name_case_table.cpp

Writes name_case_table.cpp to standard output: the upper-case table names
are compared by, for each letter of the Basic Multilingual Plane that has a
capital, the capital it is one name with. The platform's table keeps a
letter's simple upper-case mapping only where the capital maps back to that
letter, so the dotless i, the long s, the micro sign, the final sigma and
the Greek symbol forms have none. Python's str.upper() gives the full
mapping; where that spells more than one letter (the Greek letters with
ypogegrammeni), the simple mapping is the one-letter title case. Run once;
the output is kept, and tests/registry_contract/compare_case_maps.sh holds
it to the platform's own table under Wine.

  -h, --help   this text
"""
import sys
import unicodedata

if sys.argv[1:2] in (["-h"], ["--help"]):
    sys.stdout.write(__doc__)
    sys.exit(0)
if sys.argv[1:]:
    what = "takes no arguments"
    if sys.argv[1].startswith("-"):
        what = "unknown option '%s'" % sys.argv[1]
    sys.stderr.write("make_case_table: %s (see --help)\n" % what)
    sys.exit(2)

def capital(code):
    letter = chr(code)
    upper = letter.upper()
    if len(upper) != 1:
        upper = letter.title()
    if len(upper) == 1 and upper != letter and upper.lower() == letter:
        return ord(upper)
    return None


pairs = []
for code in range(0x0000, 0x10000):
    if 0xD800 <= code <= 0xDFFF:
        continue  # surrogates are halves of letters, not letters
    upper = capital(code)
    if upper is not None:
        pairs.append((code, upper))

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
sys.stderr.write("%d letters with a capital in %d runs (kCaseRunCount), Unicode %s\n"
                 % (len(pairs), len(runs), unicodedata.unidata_version))
