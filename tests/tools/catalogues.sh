#!/usr/bin/env bash
# Every text the sources mark for translation (engine/services/Translate.h) is translated, and not
# fuzzy, in every catalogue of po/; every text with {slots} carries the python-brace-format mark,
# so msgfmt checks that each translation keeps its slots. A text added to the sources without its
# translations fails here: tools/i18n/update-po.sh brings it into the catalogues to be translated.
#   tests/tools/catalogues.sh
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmira-catalogues-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C

"$src/tools/i18n/extract.sh" "$scratch/velmira.pot"
failed=0

# The entries' flags come before their msgid; --no-wrap keeps each msgid on one line.
unmarked=$(msgcat --no-wrap "$scratch/velmira.pot" | awk '
  /^#,/ { flags = $0; next }
  /^msgid / { if ($0 ~ /\{[A-Za-z_][A-Za-z_0-9]*\}/ && flags !~ /python-brace-format/) print "  " $0; flags = ""; next }
  /^$/ { flags = "" }')
if [ -n "$unmarked" ]; then
  echo "texts with {slots} but without a \"// xgettext:python-brace-format\" line before them:"
  echo "$unmarked"
  failed=1
fi

for po in "$src"/po/*.po; do
  code=$(basename "$po" .po)
  merged="$scratch/$code.po"
  msgmerge --quiet --output-file="$merged" "$po" "$scratch/velmira.pot"
  if ! stats=$(msgfmt --check --statistics --output-file=/dev/null "$merged" 2>&1); then
    echo "po/$code.po: msgfmt --check fails:"
    echo "$stats"
    failed=1
    continue
  fi
  echo "po/$code.po: $stats"
  for kind in untranslated only-fuzzy; do
    texts=$(msgattrib --"$kind" --no-obsolete --no-wrap "$merged" | grep '^msgid ' | grep -vx 'msgid ""' || true)
    if [ -n "$texts" ]; then
      echo "po/$code.po: ${kind#only-} (run tools/i18n/update-po.sh and translate them):"
      sed 's/^/  /' <<<"$texts"
      failed=1
    fi
  done
done
exit "$failed"
