#!/usr/bin/env bash
# tavu-cli runs without a window system: it links Qt Core and Qt Serial Port,
# and no library of Qt's graphical modules.
set -euo pipefail
program="${1:?usage: cli_links_test.sh PATH/TO/tavu-cli}"
needed="$(readelf -d "$program" | awk '/NEEDED/ {print $NF}' | tr -d '[]')"
echo "$needed"
grep -q '^libQt6Core\.so' <<<"$needed" || { echo "tavu-cli does not link Qt Core" >&2; exit 1; }
grep -q '^libQt6SerialPort\.so' <<<"$needed" || { echo "tavu-cli does not link Qt Serial Port" >&2; exit 1; }
if grep -Eq '^libQt6(Gui|Widgets|Charts|PrintSupport|OpenGL)' <<<"$needed"; then
  echo "tavu-cli links a graphical Qt module" >&2
  exit 1
fi
echo "tavu-cli links Qt Core and Qt Serial Port only"
