#!/usr/bin/env bash
# update-translations.sh: brings translations/quorrin_*.ts up to date with the texts in the sources (Qt's
# lupdate): new texts come in unfinished, texts no longer in the sources go. Translate the unfinished ones
# with Qt Linguist (linguist translations/quorrin_de.ts) or in a text editor; the build turns the .ts files
# into the .qm files the programs carry. Needs qt6-l10n-tools (scripts/setup-deps.sh installs it).
# A new language: add its code to Languages() in common/language.cpp and its file below and in
# translations/CMakeLists.txt, then run this script.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
ts_dir=${QUORRIN_TS_DIR:-translations} # another folder: tests/translations checks that nothing is left to update
# QUORRIN_TRANSLATE_NOOP marks the texts of the plain C++ rules library (rules/rules.h).
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h \
    -tr-function-alias QT_TRANSLATE_NOOP+=QUORRIN_TRANSLATE_NOOP -I . \
    app cli common certificate journal query rules scale session wizard \
    -ts "$ts_dir/quorrin_de.ts" "$ts_dir/quorrin_fr.ts" "$ts_dir/quorrin_es.ts" "$@"
