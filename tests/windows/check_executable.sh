#!/usr/bin/env bash
# Checks the built Windows program: a 32-bit PE for i386 with the Windows GUI subsystem, importing
# only system DLLs and the touch control library, and from the latter exactly its two functions
# by name. Prints the import list, the size of each section and the file's size; exits non-zero
# with one clear line otherwise.
set -euo pipefail

usage() {
  echo "usage: $0 PROGRAM.exe" >&2
  exit 2
}
[[ $# -eq 1 ]] || usage
exe=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

fail() {
  echo "check_executable: $exe: $*" >&2
  exit 1
}

[[ -f $exe ]] || fail "no such file"
command -v "$objdump" >/dev/null || fail "$objdump not found (binutils-mingw-w64-i686)"
headers=$("$objdump" -p "$exe" 2>&1) || fail "not readable as a PE file: $headers"

grep -q 'file format pei-i386$' <<<"$headers" || fail "not a PE image for i386"
grep -Eq '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)$' <<<"$headers" || fail "not PE32"
grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)$' <<<"$headers" ||
  fail "subsystem is not Windows GUI"

# One line per import: "DLL<TAB>NAME", the DLL in lower case. An import by ordinal has no name
# and shows as "<none>", which fails the name check below.
imports=$(awk '
  /^[[:space:]]*DLL Name: / { dll = tolower($3); next }
  dll != "" && /^[[:space:]]*$/ { dll = ""; next }
  dll != "" && /^[[:space:]]*vma:/ { next }
  dll != "" && NF >= 3 { print dll "\t" $3 }
  dll != "" && NF == 2 { print dll "\t<none>" }
' <<<"$headers")
[[ -n $imports ]] || fail "no import table found"

allowed="kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll vara_control.dll"
while read -r dll; do
  [[ " $allowed " == *" $dll "* ]] ||
    fail "imports $dll, which is neither a system DLL nor the control library"
done < <(cut -f1 <<<"$imports" | sort -u)

control=$(awk -F'\t' '$1 == "vara_control.dll" { print $2 }' <<<"$imports" | sort | paste -sd' ')
[[ $control == "_VARA_Touch_Control _VARA_Touch_Param" ]] ||
  fail "imports from Vara_Control.dll [${control}]," \
    "expected exactly _VARA_Touch_Control and _VARA_Touch_Param by name"

echo "imports:"
awk -F'\t' '{ printf "  %-18s %s\n", $1, $2 }' <<<"$imports"
# Section lines of objdump -h: index, name, size (hex), VMA, LMA, file offset, alignment.
sections=$("$objdump" -h "$exe" 2>&1) || fail "section table not readable: $sections"
echo "sections:"
total=0
while read -r index name size _; do
  [[ $index =~ ^[0-9]+$ && $size =~ ^[0-9a-fA-F]+$ ]] || continue
  printf '  %-10s %7d bytes\n' "$name" "$((16#$size))"
  total=$((total + 16#$size))
done <<<"$sections"
((total > 0)) || fail "no sections found"
printf '  %-10s %7d bytes\n' "(all)" "$total"
echo "size: $(stat -c %s "$exe") bytes (sections padded to the file alignment, plus headers)"
echo "check_executable: $exe: ok"
