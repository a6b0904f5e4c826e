#!/usr/bin/env bash
# usage: tests/windows/check_executable.sh PROGRAM.exe
#
# Checks the built Windows program: a 32-bit GUI PE for i386 importing only
# system DLLs and, by name, the control library's two functions, with one
# application manifest asking for the user's highest rights, DPI awareness,
# Windows Vista to 10 and the version 6 common controls, and without the C++
# runtime's exception support. Prints the imports,
# the manifest's requests and the sizes.
#
#   -h, --help   this text
set -euo pipefail
# shellcheck source=../../tools/lib/script_help.sh
source "$(dirname "$(readlink -f "$0")")/../../tools/lib/script_help.sh"

case ${1:-} in
  -h | --help) script_help; exit 0 ;;
  -*) echo "check_executable: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
[[ $# -eq 1 ]] || { echo "check_executable: wants one PROGRAM.exe (see --help)" >&2; exit 2; }
exe=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
windres=${WINDRES:-i686-w64-mingw32-windres}

fail() {
  echo "check_executable: $exe: $*" >&2
  exit 1
}

# shellcheck source=../support/require_tools.sh
source "$(dirname "$(realpath "$0")")/../support/require_tools.sh"
require_tools check_executable "$objdump" "$windres" xmllint
[[ -f $exe ]] || fail "no such file"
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

# The manifest: the loader reads resource 1 of type RT_MANIFEST (24) of a program, and only that
# one. windres prints it as string literals; they are joined back into the file's bytes.
resources=$("$windres" -J coff -i "$exe" -O rc 2>&1) || fail "resources not readable: $resources"
manifests=$(grep -c '^[^ ]* 24 /\* RT_MANIFEST \*/$' <<<"$resources" || true)
[[ $manifests -eq 1 ]] || fail "has $manifests manifests, expected one"
grep -q '^1 24 /\* RT_MANIFEST \*/$' <<<"$resources" || fail "the manifest is not resource 1"
manifest=$(perl -ne '
  $in = 1 if m{^1 24 /\* RT_MANIFEST \*/$};
  next unless $in;
  last if $in && /^END$/;
  next unless /^\s*"(.*)"\s*$/;
  my $s = $1;
  $s =~ s/""/"/g;
  $s =~ s/\\(?:([0-7]{1,3})|x([0-9a-fA-F]{2})|(.))/
    defined $1 ? chr(oct $1) : defined $2 ? chr(hex $2) :
    {n => "\n", r => "\r", t => "\t"}->{$3} \/\/ $3/ge;
  print $s;' <<<"$resources")
xmllint --noout - <<<"$manifest" 2>/dev/null || fail "the manifest is not well-formed XML"

# manifest_value XPATH: the string an XPath expression yields on the manifest, "" when none.
manifest_value() { xmllint --xpath "string($1)" - <<<"$manifest" 2>/dev/null || true; }
element() { echo "//*[local-name()='$1' and namespace-uri()='$2']"; }
asm_v3=urn:schemas-microsoft-com:asm.v3
compat=urn:schemas-microsoft-com:compatibility.v1

level=$(manifest_value "$(element requestedExecutionLevel "$asm_v3")/@level")
# An administrator is asked to elevate; a standard user still runs (and is told the calibration
# could not be saved), where requireAdministrator would refuse that user the program.
[[ $level == highestAvailable ]] ||
  fail "the manifest asks for execution level '$level', expected highestAvailable"
dpi_aware=$(manifest_value "$(element dpiAware http://schemas.microsoft.com/SMI/2005/WindowsSettings)")
[[ ${dpi_aware,,} == true ]] || fail "the manifest's dpiAware is '$dpi_aware', expected true"
dpi_awareness=$(manifest_value \
  "$(element dpiAwareness http://schemas.microsoft.com/SMI/2016/WindowsSettings)")
[[ ${dpi_awareness,,} == system ]] ||
  fail "the manifest's dpiAwareness is '$dpi_awareness', expected system"
for os in "Vista e2011457-1546-43c5-a5fe-008deee3d3f0" "7 35138b9a-5d96-4fbd-8e2d-a2440225f93a" \
  "8 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38" "8.1 1f676c76-80e1-4239-95bb-83d0f6d0da78" \
  "10 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"; do
  found=$(manifest_value "count($(element supportedOS "$compat")[@Id='{${os#* }}'])")
  [[ $found == 1 ]] || fail "the manifest does not declare Windows ${os%% *} ({${os#* }})"
done
controls="$(element dependentAssembly urn:schemas-microsoft-com:asm.v1)/*[local-name()='assemblyIdentity'\
 and @name='Microsoft.Windows.Common-Controls' and @version='6.0.0.0' and @type='win32'\
 and @publicKeyToken='6595b64144ccf1df' and (@processorArchitecture='x86'\
 or @processorArchitecture='*')]"
[[ $(manifest_value "count($controls)") == 1 ]] ||
  fail "the manifest does not depend on Microsoft.Windows.Common-Controls 6.0.0.0 for x86"
echo "manifest:"
echo "  execution level    $level"
echo "  DPI awareness      dpiAware $dpi_aware, dpiAwareness $dpi_awareness"
echo "  supported systems  Vista, 7, 8, 8.1, 10"
echo "  depends on         Microsoft.Windows.Common-Controls 6.0.0.0"
# The version resource's strings (UTF-16, so read with the zero bytes dropped): the company and
# the copyright are the licence's holder, as LICENSE says.
holder=$(sed -n 's/^Copyright (c) [0-9]* //p' "$(dirname "$(realpath "$0")")/../../LICENSE" | head -n1)
[[ -n $holder ]] || fail "LICENSE names no copyright holder"
for value in "CompanyName" "LegalCopyright" "$holder" "Copyright (c) "; do
  tr -d '\000' <"$exe" | LC_ALL=C grep -qaF -- "$value" || fail "the version resource has no '$value'"
done
echo "version resource:"
echo "  company            $holder"
echo "  copyright          $(sed -n 's/^\(Copyright (c) .*\)$/\1/p' "$(dirname "$(realpath "$0")")/../../LICENSE" | head -n1), MIT License"
# The core is built without exceptions; a construct that needs the C++ runtime's exception
# support (a guarded static, a throwing operator new) links it in whole, about 115 KB of it.
if LC_ALL=C grep -qaF -e "terminate called" -e "__forced_unwind" "$exe"; then
  fail "the C++ runtime's exception support is linked in (look for a function-local static with a dynamic initialiser, or anything that may throw)"
fi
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
