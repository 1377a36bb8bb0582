#!/usr/bin/env bash
# Installs from Debian's packages whatever of the given kinds of build dependency is missing:
#   bash tools/install_deps.sh build      cmake, make, g++, ncursesw, cairo with Pango and the
#                                         DejaVu fonts, the JSON library, qpdf
#   bash tools/install_deps.sh test       the same, and GoogleTest, tmux, poppler-utils (PDF
#                                         checks), rsvg-convert and expat (SVG checks), python3
#                                         (its csv module reads the CSV output back)
# Uses sudo when not run as root. Prints what it installs; does nothing when all is there.
set -euo pipefail

need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v make >/dev/null 2>&1 || need+=(make)
command -v g++ >/dev/null 2>&1 || need+=(g++)
[ -f /usr/include/ncursesw/curses.h ] || need+=(libncurses-dev)
command -v pkg-config >/dev/null 2>&1 || need+=(pkg-config)
[ -f /usr/include/cairo/cairo-pdf.h ] || need+=(libcairo2-dev)
[ -f /usr/include/pango-1.0/pango/pangocairo.h ] || need+=(libpango1.0-dev)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need+=(fonts-dejavu-core)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
[ -f /usr/include/qpdf/QPDF.hh ] || need+=(libqpdf-dev)
if [ "${1:-build}" = test ]; then
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  command -v tmux >/dev/null 2>&1 || need+=(tmux)
  command -v pdftotext >/dev/null 2>&1 || need+=(poppler-utils)
  command -v rsvg-convert >/dev/null 2>&1 || need+=(librsvg2-bin)
  [ -f /usr/include/expat.h ] || need+=(libexpat1-dev)
  command -v python3 >/dev/null 2>&1 || need+=(python3)
fi
[ ${#need[@]} -eq 0 ] && exit 0

echo "Installing: ${need[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Please install these Debian packages as root: ${need[*]}" >&2
    exit 1
  fi
  SUDO=sudo
fi
$SUDO apt-get update -qq || echo "apt-get update failed; trying the install anyway" >&2
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
