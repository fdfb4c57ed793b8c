#!/usr/bin/env bash
# Builds the Debian package of the build tree and checks what it holds and
# what it depends on.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (tools/install-deps.sh installs it)"
        exit 0
    fi
done
TMP=$(mktemp -d "${TMPDIR:-/tmp}/px920package-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
# Stripping and compressing the large test binaries costs more than the test is worth.
if ! (cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/out" \
                    -D CPACK_STRIP_FILES=OFF -D CPACK_DEBIAN_COMPRESSION_TYPE=none >"$TMP/cpack.log" 2>&1); then
    cat "$TMP/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$TMP/out/px920win_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    ls "$TMP/out"
    echo "FAIL: no px920win_${version}_${arch}.deb"
    exit 1
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/px920 ./usr/bin/px920win ./usr/bin/px920sim ./usr/bin/px920epr \
         ./usr/share/px920win/920/SDAT.920 ./usr/share/px920win/HLP/PX920Win.htm \
         ./usr/share/applications/px920win.desktop ./usr/share/mime/packages/px920win.xml \
         ./usr/share/icons/hicolor/64x64/apps/px920win.png \
         ./usr/share/man/man1/px920.1 ./usr/share/man/man1/px920win.1 \
         ./usr/share/man/man1/px920sim.1 ./usr/share/man/man1/px920epr.1 \
         ./usr/share/bash-completion/completions/px920; do
    grep -qxF "$f" <<<"$contents" || fail "not in the package: $f"
done
templates=$(grep -c '^\./usr/share/px920win/920/.*\.920$' <<<"$contents")
[ "$templates" -eq "$(ls "$BUILD"/920/*.920 | wc -l)" ] || fail "the package holds $templates templates"

# The dependencies come from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libpng16; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = px920win ] || fail "package name"

# Unpacked as apt would: the programs run from /usr/bin's place in the tree.
dpkg-deb -x "$deb" "$TMP/root"
PX920WIN_INI=$TMP/PX920Win.ini "$TMP/root/usr/bin/px920" new "$TMP/anlage" Pumpwerk --templates SDAT,FSYM >/dev/null 2>&1 ||
    fail "px920 new from the unpacked package"
cmp -s "$TMP/root/usr/share/px920win/920/FSYM.920" "$TMP/anlage/FSYM.920" || fail "FSYM template from the package"

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "package $(basename "$deb") holds the installation; Depends: $depends"
