#!/usr/bin/env bash
# Builds a test catalogue from the sources in which every marked text reads as itself in square
# brackets ("[I agree]"), so a test playing in it finds any text shown without Tr: it has none.
#   tools/i18n/marked-catalogue.sh OUT_DIR     (writes OUT_DIR/en@marked/LC_MESSAGES/velmira.mo)
set -euo pipefail
out=$(realpath -m "${1:?usage: tools/i18n/marked-catalogue.sh OUT_DIR}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmira-marked-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$(dirname "$0")/extract.sh" "$scratch/velmira.pot"
# The template is plain ASCII, and so are the brackets.
export LC_ALL=C
msginit --no-translator --locale=en --input="$scratch/velmira.pot" --output-file="$scratch/en.po" 2>/dev/null
msgfilter --keep-header --input="$scratch/en.po" --output-file="$scratch/marked.po" sed -e 's/^/[/' -e 's/$/]/'
mkdir -p "$out/en@marked/LC_MESSAGES"
msgfmt --check --output-file="$out/en@marked/LC_MESSAGES/velmira.mo" "$scratch/marked.po"
