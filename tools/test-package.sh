#!/usr/bin/env bash
# The install layout and the Debian package, as CI tests them:
#  1. `cmake --install` into a temporary prefix gives the layout and
#     registers the *.zcf type and the desktop entries there;
#  2. `cpack -G DEB` builds the package, its dependencies come from
#     dpkg-shlibdeps; lintian finds no error in it (its warnings are shown);
#  3. the package unpacked into a temporary root: the desktop entry, the
#     metainfo, the MIME type and the manual pages pass their checkers; the
#     installed zelmorctl runs on the installed sample device; the installed
#     zlmcfg starts under Xvfb, fills a new device root from the installed
#     sample device and shows its window.
# usage: tools/test-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app=org.zelmor.zlmcfg
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== cmake --install"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for path in bin/zlmcfg bin/zelmorctl \
    "share/zlmcfg/device/.registry.reg" "share/zlmcfg/device/Program Files/Zelmor/zelmor.zcf" \
    "share/zlmcfg/device/Program Files/Zelmor/deficons.dll" \
    "share/zlmcfg/device/Program Files/Zelmor/zlmcfg.exe.0407.mui" \
    "share/applications/$app.desktop" "share/mime/packages/$app.xml" "share/metainfo/$app.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app.svg" share/man/man1/zlmcfg.1.gz share/man/man1/zelmorctl.1.gz \
    share/man/man1/zelmor.1.gz share/bash-completion/completions/zelmorctl \
    share/doc/zlmcfg/copyright share/doc/zlmcfg/changelog.gz "share/applications/org.zelmor.zelmor.desktop"; do
  [ -e "$work/prefix/$path" ] || fail "cmake --install: $path is missing"
done
for n in 16 22 24 32 48 64 128 256; do
  [ -e "$work/prefix/share/icons/hicolor/${n}x${n}/apps/$app.png" ] || fail "no ${n}px icon"
done
if command -v update-mime-database >/dev/null; then
  grep -q ":application/x-zelmor-configuration:\*\.zcf" "$work/prefix/share/mime/globs2" ||
    fail "cmake --install did not register *.zcf"
fi
if command -v update-desktop-database >/dev/null; then
  grep -q "application/x-zelmor-configuration=$app.desktop" "$work/prefix/share/applications/mimeinfo.cache" ||
    fail "cmake --install did not register the desktop entry"
fi

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zlmcfg_"$version"_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-translations-l10n; do
  [[ $depends == *"$lib "* || $depends == *"$lib,"* || $depends == *"$lib" ]] || fail "Depends lacks $lib"
done
if dpkg-deb -c "$deb" | grep -q -e '/mime/globs2$' -e '/mimeinfo.cache$'; then
  fail "the package holds database files of the build machine"
fi
if command -v lintian >/dev/null; then
  # Errors fail, warnings are shown.
  lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1) || true
  [ -z "$lintian_out" ] || echo "$lintian_out"
  ! grep -q '^E: ' <<<"$lintian_out" || fail "lintian reports errors on $(basename "$deb")"
else
  fail "lintian is missing (tools/install-deps.sh installs it)"
fi
root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

echo "== checkers"
desktop-file-validate "$usr/share/applications/$app.desktop" "$usr/share/applications/org.zelmor.zelmor.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" >/dev/null
mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/$app.xml" "$work/mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
grep -q ":application/x-zelmor-configuration:\*\.zcf" "$work/mime/globs2" || fail "*.zcf is not in the MIME database"
for page in zlmcfg zelmorctl zelmor; do
  warnings=$(zcat "$usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

echo "== installed zelmorctl"
[ "$("$usr/bin/zelmorctl" --version)" = "zelmorctl $version" ] || fail "zelmorctl --version"
device="$usr/share/zlmcfg/device"
"$usr/bin/zelmorctl" --root "$device" config dump zelmor.zcf >"$work/dump"
grep -q '^menuFile=main.zmm$' "$work/dump" || fail "config dump of the installed sample device"
"$usr/bin/zelmorctl" --root "$device" check || fail "the installed sample device is not clean"

echo "== installed zlmcfg under Xvfb"
[ "$("$usr/bin/zlmcfg" --version)" = "zlmcfg $version" ] || fail "zlmcfg --version"
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 display <&"$displayfd" || fail "Xvfb did not start"
mkdir -m 700 "$work/run"
# No --root: the first start fills the default root from the installed
# sample device, found beside the program.
shown=$(env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/run" ZLMCFG_QUIT_AFTER_SHOW=1 timeout 60 "$usr/bin/zlmcfg") ||
  fail "zlmcfg under Xvfb ended with $?"
[[ $shown == "shown "* ]] || fail "zlmcfg showed no window: $shown"
[ -f "$work/data/zelmor/device/Program Files/Zelmor/zelmor.zcf" ] ||
  fail "the default device root was not filled from the installed sample device"
echo "package ok: $(basename "$deb")"
