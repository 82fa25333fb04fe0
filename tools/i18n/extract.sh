#!/usr/bin/env bash
# Writes the catalogues' template: every text the sources mark for translation with Tr, TrLater or
# TrN (engine/services/Translate.h), in the order of the files and of the texts in them, with the
# comments that start "TRANSLATORS:" and the python-brace-format mark of a text with {slots}.
#   tools/i18n/extract.sh OUT.pot
set -euo pipefail
out=$(realpath -m "${1:?usage: tools/i18n/extract.sh OUT.pot}")
cd "$(dirname "$0")/../.."
find app engine game platform scene \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort |
  xgettext --files-from=- --output="$out" --language=C++ --from-code=UTF-8 \
    --keyword= --keyword=Tr --keyword=TrLater --keyword=TrN:1,2 \
    --add-comments=TRANSLATORS: --add-location=file \
    --package-name=velmira --msgid-bugs-address=feedback@velmira-studio.example
