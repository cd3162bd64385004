#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building, running and testing
# Quillora. Idempotent: when everything is present it asks no registry.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

debian_packages=(
  cmake g++ pkg-config make
  qt6-base-dev qt6-webengine-dev
  libsqlcipher-dev sqlcipher
  libcurl4-openssl-dev libssl-dev # libssl-dev: the updater checks packs with its SHA-256
  libminizip-dev zlib1g-dev
  libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  wordnet-base
  xvfb xauth fonts-dejavu-core
  imagemagick xdotool # screenshots and driving the program under Xvfb by hand
  curl # the update benchmark times the Update program's download beside curl's
  openbox fluxbox # the window managers the program is tried under by hand
  # The font tests' faces: an italic-only family (Z003) and a bitmap family (Terminus).
  fonts-urw-base35 xfonts-terminus
  # The dialogs' font (a Tahoma made to the metrics the dialog templates were laid
  # out in; the program loads it from /usr/share/wine/fonts) and the CJK fallback
  # for the Chinese and Japanese interface texts.
  fonts-wine fonts-wqy-microhei
  # Magic Rewrite: the local machine translation service and its language pairs
  # (no German pair exists; the translation page serves "de" through Catalan)
  apertium-apy apertium-eng-spa apertium-fr-es apertium-eng-cat apertium-fra-cat apertium-spa-cat
  # The English word lists (with inflected forms): the engine's spelling variants are built from
  # what they spell differently, and the Magic Rewrite benchmark checks its words against them
  wamerican wbritish
  # Their larger lists: every form the word-form rules make must be one of their words
  wamerican-large wbritish-large
  # The rewrite-quality benchmark's dictionaries of English words (link-grammar's own lists, hunspell's)
  link-grammar-dictionaries-en hunspell hunspell-en-us
)

missing=()
for pkg in "${debian_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Irregular-forms and commonness lists for the synonym library builder (exact versions, see package.json).
"$here/scripts/install-npm-packages.sh" "$here/tools/synlib"
# Tagger and frequency list of the rewrite-quality benchmark (run by hand).
"$here/scripts/install-npm-packages.sh" "$here/benchmarks/quality"
# The spin-text expander the auto-rewrite benchmark times beside the program (run by hand).
"$here/scripts/install-npm-packages.sh" "$here/benchmarks/peer"
