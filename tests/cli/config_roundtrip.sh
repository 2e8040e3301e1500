#!/usr/bin/env bash
# config save then config dump: what the writer writes, the reader reads back,
# except where the file form cannot carry a value.
# Arguments: zelmorctl, the staged data folder, the sample device folder.
set -euo pipefail
ctl=$1
module="$2/device/Program Files/Zelmor/zlmcfg.exe.0407.mui"
sample="$3/Program Files/Zelmor/zelmor.zcf"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir dev
z() { "$ctl" --root "$tmp/dev" "$@"; }

# A dump with some fields replaced: override DUMP name=value...
override() {
  local dump=$1
  shift
  printf '%s\n' "$@" | awk '
    NR == FNR { i = index($0, "="); v[substr($0, 1, i - 1)] = substr($0, i + 1); next }
    { i = index($0, "="); n = substr($0, 1, i - 1)
      if (n in v) { print n "=" v[n]; delete v[n] } else print }
    END { for (n in v) { print "no field " n > "/dev/stderr"; exit 1 } }' - "$dump"
}

check() {  # check WHAT EXPECTED ACTUAL
  if ! diff -u "$2" "$3"; then
    echo "FAIL: $1" >&2
    exit 1
  fi
}

# The defaults: an empty file loads as the defaults; written and read back
# they come back, except the separator colour, which loses its top byte.
: > empty.zcf
z config dump ./empty.zcf > defaults.txt
z config defaults -o ./defaults.zcf
z config dump ./defaults.zcf > back.txt
override defaults.txt spColor=0x00FFFFFF > want.txt
check "defaults read back" want.txt back.txt
z config save ./empty.zcf -o ./saved.zcf
cmp defaults.zcf saved.zcf

# The sample configuration comes back whole.
z config dump "$sample" > sample.txt
z config save "$sample" -o ./sample.zcf
z config dump ./sample.zcf > back.txt
check "sample read back" sample.txt back.txt
# Saving what was read back gives the same file.
z config save ./sample.zcf -o ./again.zcf
cmp sample.zcf again.zcf

# Comments from a language module: other comment lines, the same settings.
z config save "$sample" -o ./translated.zcf --module "$module"
if cmp -s sample.zcf translated.zcf; then
  echo "FAIL: the module's comments were not used" >&2
  exit 1
fi
z config dump ./translated.zcf > back.txt
check "translated read back" sample.txt back.txt
grep -v '^;' sample.zcf > a.txt
grep -v '^;' translated.zcf > b.txt
check "translated directive lines" a.txt b.txt

# Values the file form cannot carry, read back after the sample:
z config set "$sample" hideFileTypes=0 fontName= bitmaps= menuFile= dateFormat= \
  'trayCommand[2]=' windowWidth=2 iconsPanel=5 corner=7 spColor=0xFF123456 \
  batteryShown=0 closeButton=0 -o ./changed.zcf
z config dump "$sample" ./changed.zcf > back.txt
# - file types hidden again; empty rest-of-line texts and pictures come back as
#   defaults, the main menu file keeps what the sample set;
# - the tray slot without a command loses its icon and the slots move up;
# - a narrow activation area loses its border; out-of-range choices give 0;
#   colours lose their top byte;
# - the indicator and close button, written commented out, come back as defaults.
override sample.txt \
  'trayCommand[2]=\Windows\addrbook.exe' 'trayCommand[3]=OPEN:\My Documents\notes.txt' \
  'trayCommand[4]=' 'trayIcon[2]=\Program Files\Zelmor\deficons.dll?15' \
  'trayIcon[3]=\Program Files\Zelmor\deficons.dll?3' 'trayIcon[4]=' trayCount=3 \
  windowWidth=2 windowBorder=0 iconsPanel=0 corner=0 spColor=0x00123456 \
  batteryShown=0 batteryFontSize=9 batteryMenu= batteryX=27 batteryY=0 batteryWidth=86 \
  batteryHeight=8 batteryStyle=0 'batteryTemplate=#IB%' batteryInterval=0 \
  closeButton=0 closeButtonMenu= dateFormat=dd/MM/yyyy > want.txt
check "exceptions read back" want.txt back.txt
echo ok
