#!/usr/bin/env bash
# Brings every catalogue in po/ up to the sources: a new text comes in untranslated, a changed one
# fuzzy with the old translation as a guess, a removed one is kept as obsolete (#~). Translate the
# new and fuzzy entries (and drop the fuzzy mark); the Catalogues test fails until none is left.
#   tools/i18n/update-po.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
pot=$(mktemp "${TMPDIR:-/tmp}/velmira-XXXXXX.pot")
trap 'rm -f "$pot"' EXIT
tools/i18n/extract.sh "$pot"
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --add-location=file "$po" "$pot"
  echo "$po: $(msgfmt --check --statistics --output-file=/dev/null "$po" 2>&1)"
done
