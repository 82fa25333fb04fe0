#!/usr/bin/env bash
# Proves that an installed Velmira stands on its own and that its Debian package is sound:
#   1. `cmake --install BUILD_DIR --prefix <temporary folder>`, and the installed game run
#      headless there (--autoplay, then --tour in German, read from its installed catalogue) with
#      the source and build trees hidden from it;
#   2. the package (BUILD_DIR/velmira_*.deb, made by cpack) unpacked, its desktop entry and
#      listing validated, its game run the same way, and lintian run on it.
# Hidden means a mount namespace in which an empty read-only tmpfs lies over each tree, so any
# path into them finds nothing; the trees themselves are never touched.
#   tools/package/check-install.sh BUILD_DIR
set -euo pipefail

src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: tools/package/check-install.sh BUILD_DIR}" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmira-check-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}

case "$scratch/" in
  "$src"/* | "$build"/*) fail "the temporary folder $scratch lies inside a tree that is to be hidden" ;;
esac

# hidden CMD...: CMD in a mount namespace where the source and build trees are empty, from the
# scratch folder (a working directory inside a tree would still reach it), with a home of its own.
hidden() {
  local user=()
  [ "$(id -u)" -eq 0 ] || user=(--map-root-user)
  HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CACHE_HOME="$scratch/home/cache" \
    XDG_CONFIG_HOME="$scratch/home/config" TMPDIR="$scratch/tmp" \
    unshare --mount "${user[@]}" -- bash -c '
      set -e
      # The build tree first: it usually lies inside the source tree, gone once that is covered.
      for tree in "$2" "$1"; do mount -t tmpfs -o ro,size=64k velmira-hidden "$tree"; done
      cd "$3"
      shift 3
      exec "$@"' bash "$src" "$build" "$scratch" "$@"
}

# play LABEL GAME DATA_DIR: the installed game at GAME plays a dress and takes the tour in German,
# finding its files in DATA_DIR, its catalogues beside them, and nothing missing.
play() {
  local label=$1 game=$2 data=$3
  local out="$scratch/$label"
  mkdir -p "$out" "$scratch/home" "$scratch/tmp"
  hidden test ! -e "$src/CMakeLists.txt" || fail "the source tree is not hidden"

  hidden "$game" --headless --autoplay --seed 1 >"$out/autoplay.out" 2>"$out/autoplay.err" ||
    fail "$label: the autoplay failed: $(tail -5 "$out/autoplay.err")"
  grep -q "the final photo" "$out/autoplay.out" || fail "$label: the autoplay did not reach the photo"
  hidden "$game" --tour "$out/tour" --lang de >"$out/tour.out" 2>"$out/tour.err" ||
    fail "$label: the tour failed: $(tail -5 "$out/tour.err")"
  grep -qxF "[log] Language: Deutsch (de), from --lang de" "$out/tour.err" ||
    fail "$label: the tour is not in German: $(grep -i 'language\|catalogue' "$out/tour.err" || true)"

  for run in autoplay tour; do
    grep -qxF "[log] Game files from the installed layout: $data/assets (primed rasters in $data/rasters)" \
      "$out/$run.err" || fail "$label: $run did not take the installed files in $data: $(grep 'Game files' "$out/$run.err" || true)"
    if grep -E '^\[error\]|Missing (texture|audio clip)|catalogue' "$out/$run.err"; then fail "$label: $run missed files"; fi
  done
  # The same pictures as the tour the build took from its own trees.
  diff <(cd "$build/packaging/tour" && ls) <(cd "$out/tour" && ls) ||
    fail "$label: the installed game's tour differs from the build's"
  echo "check-install: $label: autoplay and a tour of $(ls "$out/tour" | grep -c '\.png$') pictures from $game"
}

validate() {  # validate ROOT SHARE: the desktop entry and the listing under ROOT/SHARE
  desktop-file-validate "$1/$2/applications/velmira.desktop"
  appstreamcli validate --no-net --strict --pedantic "$1/$2"/metainfo/*.metainfo.xml
}

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
validate "$prefix" share
play prefix "$prefix/games/velmira" "$prefix/share/games/velmira"

debs=("$build"/velmira_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$scratch/deb"
validate "$scratch/deb" usr/share
appstreamcli validate-tree --no-net --strict --pedantic "$scratch/deb"
play package "$scratch/deb/usr/games/velmira" "$scratch/deb/usr/share/games/velmira"
# Errors and warnings fail; the informational tags are shown.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "check-install: $(basename "$deb") ($(du -h "$deb" | cut -f1)) passed lintian, desktop-file-validate and appstreamcli"
