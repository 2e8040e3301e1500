#!/usr/bin/env bash
# The PE resource reader against Debian's python3-pefile: every resource
# module staged in the sample device's program folder, plus two small
# libraries built here (PE32 and PE32+) with icon groups, menu flags and
# strings with and without a terminating NUL.
# args: zelmorctl, build data folder, sample device folder
set -euo pipefail
ctl=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=()
for f in "$data/device/Program Files/Zelmor"/*; do
  [ -f "$f" ] && [ "$(head -c2 "$f")" = MZ ] && files+=("$f")
done

# Two icon images: 16 x 16 at 32 bits and 32 x 32 at 8 bits (pixel data zero).
/usr/bin/python3 - "$work/sample.ico" <<'PY'
import struct, sys
def dib(size, bits):
    palette = (1 << bits) * 4 if bits <= 8 else 0
    pixels = size * ((size * bits + 31) // 32 * 4)
    mask = size * ((size + 31) // 32 * 4)
    head = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    return head + bytes(palette + pixels + mask)
images = [(16, 32, dib(16, 32)), (32, 8, dib(32, 8))]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, bits, image in images:
    out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, bits, len(image), offset)
    offset += len(image)
out += b''.join(image for _, _, image in images)
open(sys.argv[1], 'wb').write(out)
PY

cat > "$work/sample.rc" <<'RC'
STRINGTABLE
BEGIN
  0, "zero"
  15, "end of block one"
  16, "with terminator\0"
  4000, "tab\there, quote "" and backslash \\"
END
5 ICON "sample.ico"
7 ICON "sample.ico"
300 ICON "sample.ico"
9 MENU
BEGIN
  MENUITEM "Plain", 1
  MENUITEM "Greyed", 2, GRAYED
  MENUITEM "Checked", 3, CHECKED
  MENUITEM SEPARATOR
  POPUP "Deep"
  BEGIN
    POPUP "Deeper"
    BEGIN
      MENUITEM "Inner", 65535
    END
  END
END
RC

(cd "$work" &&
  x86_64-w64-mingw32-windres --preprocessor=cat -i sample.rc -o sample64.o &&
  x86_64-w64-mingw32-ld --dll -e 0 -s -o sample64.dll sample64.o)

# The cross linker has no 32-bit script: the PE32 library is written here,
# an i386 image with one section that holds the same resource data at the
# same address.
/usr/bin/python3 - "$work/sample64.dll" "$work/sample32.dll" <<'PY'
import struct, sys
import pefile
pe = pefile.PE(sys.argv[1])
rsrc = next(s for s in pe.sections if s.Name.rstrip(b'\0') == b'.rsrc')
directory = pe.OPTIONAL_HEADER.DATA_DIRECTORY[2]
raw = rsrc.get_data()
raw += bytes(-len(raw) % 512)
header_size = 512
optional = struct.pack('<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII',
    0x10B, 2, 40, 0, 0, 0, 0, 0, 0, 0x10000000, 0x1000, 0x200,
    4, 0, 0, 0, 4, 0, 0, rsrc.VirtualAddress + len(raw), header_size, 0, 3, 0,
    0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
dirs = [(0, 0)] * 16
dirs[2] = (directory.VirtualAddress, directory.Size)
optional += b''.join(struct.pack('<II', *d) for d in dirs)
coff = struct.pack('<HHIIIHH', 0x14C, 1, 0, 0, 0, len(optional), 0x2102)
section = struct.pack('<8sIIIIIIHHI', b'.rsrc', len(raw), rsrc.VirtualAddress, len(raw),
                      header_size, 0, 0, 0, 0, 0x40000040)
dos = b'MZ' + bytes(58) + struct.pack('<I', 64)
head = dos + b'PE\0\0' + coff + optional + section
open(sys.argv[2], 'wb').write(head + bytes(header_size - len(head)) + raw)
PY
files+=("$work/sample64.dll" "$work/sample32.dll")

/usr/bin/python3 "$here/pe_crosscheck.py" "$ctl" "${files[@]}"
