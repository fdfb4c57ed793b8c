#!/usr/bin/env bash
# Drives the bash completion of px920 as readline would (COMP_WORDS,
# COMP_CWORD, then COMPREPLY) and keeps its table of commands and options in
# step with what px920 --help says.
# Usage: completion_test.sh BIN_DIR COMPLETION_FILE
set -uo pipefail
BIN=$(cd "$1" && pwd)
# shellcheck source=/dev/null
source "$2"
TMP=$(mktemp -d "${TMPDIR:-/tmp}/px920completion-XXXXXX")
trap 'rm -rf "$TMP"' EXIT
export PX920WIN_INI=$TMP/PX920Win.ini
PX920=$BIN/px920
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# complete WORD... : the completions of the last word, sorted, one line.
complete_words()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _px920 px920 "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}
expect()
{
    local want=$1
    shift
    local got
    got=$(complete_words "$@")
    [ "$got" = "$want" ] || fail "complete [$*]: got [$got], want [$want]"
}

# The commands and each command's options, as px920 --help names them.
help_commands=$("$PX920" --help | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' | LC_ALL=C sort -u | tr '\n' ' ')
table_commands=$(printf '%s\n' $_px920_commands | LC_ALL=C sort -u | tr '\n' ' ')
[ "$help_commands" = "$table_commands" ] ||
    fail "commands: px920 --help has [$help_commands], the completion [$table_commands]"
help_forms=$("$PX920" --help | sed -n 's/^  \(texts [a-z]*\|eprom [a-z]*\|[a-z][a-z]*\) .*/\1/p' | sort -u)
while IFS= read -r form; do
    [ -n "$form" ] || continue
    [[ -v "_px920_options[$form]" ]] || { fail "no options for \"$form\" in the completion"; continue; }
    # shellcheck disable=SC2086
    help_options=$("$PX920" $form --help | sed -n 's/^  \(-[-a-z]*\).*/\1/p' |
                   grep -vxE -- '--help|--cyrillic|--port' | LC_ALL=C sort | tr '\n' ' ')
    table_options=$(printf '%s\n' ${_px920_options[$form]} | LC_ALL=C sort | grep . | tr '\n' ' ')
    [ "$help_options" = "$table_options" ] ||
        fail "options of $form: px920 $form --help has [$help_options], the completion [$table_options]"
done <<<"$help_forms"

# Commands, second words, options and their values.
expect "eprom export" px920 e
expect "export import" px920 texts ""
expect "write" px920 eprom w
expect "--cyrillic --help --port --version" px920 --
expect "read render" px920 --cyrillic re
expect "--pages --port" px920 print anlage --p
expect "--card --cyrillic --help --lpt --port" px920 eprom write anlage --
expect "SYS" px920 new x y --ext S
expect "CPRO CRKO CSER CSKA CTR8" px920 new x y --templates C
expect "" px920 print anlage --pages ""

# Paths inside a project come from px920 ls.
"$PX920" demo "$TMP/demo" >/dev/null 2>&1 || fail "px920 demo"
cd "$TMP" || exit 1
expect "demo" "$PX920" ls de
expect "Textgruppen/" "$PX920" ls demo Te
expect "Textgruppen/" "$PX920" ls demo te
expect "Textgruppen/TBEL Textgruppen/TSLA Textgruppen/TZUL" "$PX920" validate demo Textgruppen/
expect "Protokolle/P@01/" "$PX920" --port /dev/null load demo Protokolle/P
expect "Textgruppen/TBEL Textgruppen/TSLA Textgruppen/TZUL" "$PX920" --port /dev/null verify demo Textgruppen/T
expect "--cyrillic --help --json --port" "$PX920" ls demo --
# Rows without a unique name are taken by their number; a leaf gets no "/".
expect "Bilder/BANL/VFeld-Liste/2 Bilder/BANL/VFeld-Liste/20 Bilder/BANL/VFeld-Liste/21 Bilder/BANL/VFeld-Liste/22 Bilder/BANL/VFeld-Liste/23 Bilder/BANL/VFeld-Liste/24 Bilder/BANL/VFeld-Liste/25" \
       "$PX920" ls demo Bilder/BANL/VFeld-Liste/2
expect "Textgruppen/TZUL/NPMP/10" "$PX920" ls demo Textgruppen/TZUL/NPMP/10
# The system data list prints a page, not rows: nothing to descend into.
expect "SDAT" "$PX920" export demo SD
expect "Bilder/" "$PX920" diff demo demo Bi
expect "ROMGEN1" "$PX920" eprom build demo ""
expect "TBEL TSLA TZUL" "$PX920" texts export demo T
expect "BANL BBB1" "$PX920" render demo B
# The second project of diff is a directory, as is import --all's source.
expect "demo" "$PX920" diff demo de
expect "demo" "$PX920" import x --all de
# Not a project: no paths, and no error either.
expect "" "$PX920" ls nothing-here Te
# A category's name stands where its Kennung is a pattern (G*).
expect "Schrittketten-Gruppen/" "$PX920" ls demo Sc
# px920 found on PATH.
PATH="$BIN:$PATH" expect "Textgruppen/" px920 ls demo Tex

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "completion works"
