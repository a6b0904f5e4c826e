#!/usr/bin/env bash
# Prints how the built Windows program's size divides into its sections (code, constant data,
# unwind tables, imports, resources, relocations), beside the file's size on disk.
set -euo pipefail

usage() {
  echo "usage: $0 PROGRAM.exe" >&2
  exit 2
}
[[ $# -eq 1 ]] || usage
exe=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

fail() {
  echo "size_report: $exe: $*" >&2
  exit 1
}

[[ -f $exe ]] || fail "no such file"
command -v "$objdump" >/dev/null || fail "$objdump not found (binutils-mingw-w64-i686)"
sections=$("$objdump" -h "$exe" 2>&1) || fail "not readable as a PE file: $sections"

# Section lines of objdump -h: index, name, size (hex), VMA, LMA, file offset, alignment.
echo "sections:"
total=0
while read -r index name size _; do
  [[ $index =~ ^[0-9]+$ && $size =~ ^[0-9a-fA-F]+$ ]] || continue
  printf '  %-10s %7d bytes\n' "$name" "$((16#$size))"
  total=$((total + 16#$size))
done <<<"$sections"
((total > 0)) || fail "no sections found"
printf '  %-10s %7d bytes\n' "(all)" "$total"
echo "file: $(stat -c %s "$exe") bytes (sections padded to the file alignment, plus headers)"
