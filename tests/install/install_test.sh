#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a user would: the
# programs find the templates and the help in share/px920win, the desktop entry
# starts the installed program, the manual pages and the completion are where
# man and bash look for them.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
BUILD=$1
TMP=$(mktemp -d "${TMPDIR:-/tmp}/px920install-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
PREFIX=$TMP/usr
export PX920WIN_INI=$TMP/PX920Win.ini QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$BUILD" --prefix "$PREFIX" >"$TMP/install.log" 2>&1; then
    cat "$TMP/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

# Everything where a Linux desktop and shell look for it.
for f in bin/px920 bin/px920win bin/px920sim bin/px920epr \
         share/px920win/920/SDAT.920 share/px920win/920/FSYM.920 share/px920win/HLP/PX920Win.htm \
         share/applications/px920win.desktop share/mime/packages/px920win.xml \
         share/icons/hicolor/32x32/apps/px920win.png share/icons/hicolor/64x64/apps/px920win.png \
         share/man/man1/px920.1 share/man/man1/px920win.1 share/man/man1/px920sim.1 share/man/man1/px920epr.1 \
         share/bash-completion/completions/px920; do
    [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
# Nothing left in the old places beside bin/.
for d in 920 HLP; do
    [ -e "$PREFIX/$d" ] && fail "installed beside bin/: $d"
done

# A new project gets every template from the installation's data directory
# (px920 new refuses "all" when one is missing). Some take the project's name,
# so they are not compared byte for byte.
if ! "$PREFIX/bin/px920" new "$TMP/anlage" Pumpwerk --templates all >"$TMP/new.log" 2>&1; then
    cat "$TMP/new.log"
    fail "px920 new --templates all from the installation"
fi
for t in "$PREFIX"/share/px920win/920/*.920; do
    name=$(basename "$t")
    [ -s "$TMP/anlage/$name" ] || fail "template not in the new project: $name"
done
cmp -s "$PREFIX/share/px920win/920/FSYM.920" "$TMP/anlage/FSYM.920" || fail "FSYM.920 not copied from the installation"
"$PREFIX/bin/px920" validate "$TMP/anlage" >/dev/null 2>&1 || fail "the new project does not validate"

for p in px920 px920win px920sim px920epr; do
    out=$("$PREFIX/bin/$p" --help 2>&1) || fail "$p --help exit $?"
    [[ $out == *"$p"* ]] || fail "$p --help does not name the program: $out"
done

# The desktop entry is valid and starts the installed program.
desktop=$PREFIX/share/applications/px920win.desktop
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
    echo "SKIP: desktop-file-validate is missing (package desktop-file-utils)"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=${exec_line%% *}
PATH="$PREFIX/bin:$PATH" command -v "$program" >/dev/null || fail "Exec= names no installed program: $exec_line"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls "$PREFIX"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 || fail "Icon=$icon has no icon in hicolor"
mime=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
grep -q "type=\"$mime\"" "$PREFIX/share/mime/packages/px920win.xml" || fail "MimeType=$mime is not defined"
# The Exec line with its field codes expanded (a project file), with a display
# that exists (offscreen): the window opens and stays until it is ended.
cmdline=${exec_line//%f/$TMP/anlage/SDAT.920}
# shellcheck disable=SC2086
PATH="$PREFIX/bin:$PATH" timeout 10 $cmdline >"$TMP/desktop.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] || { cat "$TMP/desktop.log"; fail "the Exec line ended with $rc instead of running"; }
grep -q "kann nicht ge" "$TMP/desktop.log" && fail "the Exec line could not open the project: $(cat "$TMP/desktop.log")"

# The manual pages format without a warning and are found through MANPATH.
for page in px920 px920win px920sim px920epr; do
    src=$PREFIX/share/man/man1/$page.1
    warnings=$(groff -ww -man -z "$src" 2>&1)
    [ -z "$warnings" ] || fail "groff warns on $page.1: $warnings"
    grep -q '^\.SH EXIT STATUS' "$src" || fail "$page.1 has no EXIT STATUS section"
    text=$(MANWIDTH=80 man -l "$src" 2>&1) || fail "man -l $page.1"
    [[ $text == *NAME*"$page"*SYNOPSIS* ]] || fail "man -l $page.1 shows no NAME and SYNOPSIS"
done
# The exit status of every command is documented, in px920(1) and in the README's table.
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
exit_man=$(MANWIDTH=200 man -l "$PREFIX/share/man/man1/px920.1" 2>/dev/null | sed -n '/^EXIT STATUS/,/^ENVIRONMENT/p')
exit_readme=$(sed -n '/^## Exit status/,/^## /p' "$SOURCE/README.md")
while IFS= read -r command; do
    [ -n "$command" ] || continue
    [[ $exit_man == *"$command"* ]] || fail "px920(1) gives no exit status for $command"
    [[ $exit_readme == *"\`$command\`"* ]] || fail "the README's exit status table lacks $command"
done < <("$PREFIX/bin/px920" --help | sed -n 's/^  \(texts [a-z]*\|eprom [a-z]*\|[a-z][a-z]*\) .*/\1/p' | sort -u)
if command -v manpath >/dev/null; then
    text=$(MANPATH="$PREFIX/share/man" MANWIDTH=80 man px920 2>&1) || fail "man px920 through MANPATH: $text"
fi

# bash finds the completion where bash-completion loads it from.
bash -c "source '$PREFIX/share/bash-completion/completions/px920' && complete -p px920" >/dev/null 2>&1 ||
    fail "the installed completion does not register for px920"

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "installation in $PREFIX works"
