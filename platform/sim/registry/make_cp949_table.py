#!/usr/bin/env python3
"""usage: platform/sim/registry/make_cp949_table.py > cp949_table.cpp

Writes cp949_table.cpp to standard output, the data behind code page 949
conversions: which Hangul syllables sit in the KS X 1001 rows, and the cells
of the other KS X 1001 rows. Run once; the output is kept. Python's cp949
codec carries the platform's published mapping for the code page.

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
    sys.stderr.write("make_cp949_table: %s (see --help)\n" % what)
    sys.exit(2)

ks_hangul = [False] * 11172
rows = {}
for lead in range(0xA1, 0xFF):
    for trail in range(0xA1, 0xFF):
        try:
            text = bytes([lead, trail]).decode("cp949")
        except UnicodeDecodeError:
            continue
        code = ord(text)
        if 0xB0 <= lead <= 0xC8:
            assert 0xAC00 <= code <= 0xD7A3
            ks_hangul[code - 0xAC00] = True
        else:
            rows[(lead, trail)] = code

bits = bytearray(1397)
for i, inside in enumerate(ks_hangul):
    if inside:
        bits[i // 8] |= 1 << (i % 8)

out = sys.stdout
out.write("// Code page 949 as data, written by make_cp949_table.py: which Hangul syllables the KS X 1001\n"
          "// rows hold, and the cells of the KS X 1001 rows that hold symbols, letters and Hanja.\n"
          "#include \"platform/sim/registry/cp949_table.h\"\n\nnamespace sim {\nnamespace cp949 {\n\n")
out.write("const std::uint8_t kKsHangulBits[kKsHangulBitsSize] = {\n")
for i in range(0, len(bits), 16):
    out.write("    " + " ".join("0x%02x," % b for b in bits[i:i + 16]) + "\n")
out.write("};\n\nconst std::uint16_t kSymbolCells[kSymbolCellCount] = {\n")
cells = []
for lead in list(range(0xA1, 0xB0)) + list(range(0xC9, 0xFF)):
    for trail in range(0xA1, 0xFF):
        cells.append(rows.get((lead, trail), 0))
for i in range(0, len(cells), 12):
    out.write("    " + " ".join("0x%04x," % c for c in cells[i:i + 12]) + "\n")
out.write("};\n\n}  // namespace cp949\n}  // namespace sim\n")
