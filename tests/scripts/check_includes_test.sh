#!/usr/bin/env bash
# The include check passes on the sources as they are, and fails, naming the file
# and the rule, on a copy of them with one forbidden include planted per rule.
set -uo pipefail
root="$1"
check="$root/scripts/check-includes"
failed=0
passed=0

output="$("$check" "$root/src" 2>&1)"
status=$?
if [ $status -ne 0 ]; then
  echo "the sources break the include rules:"
  echo "$output"
  failed=$((failed + 1))
else
  passed=$((passed + 1))
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | planted line | words the failure must show
cases=(
  "core/link/link_engine.cpp|#include \"core/controller/settings_image.h\"|hooks"
  "core/link/wire_codec.h|#include \"core/map/correction_map.h\"|hooks"
  "core/link/port_session.cpp|  #  include \"core/tool.h\"|core/tool.h"
  "core/window/map_tab.h|#include \"core/map/map_grid.h\"|includes no part"
  "core/window/controls.h|#include \"core/link/link_engine.h\"|includes no part"
  "core/platform/files.h|#include \"core/window/controls.h\"|core/platform includes only"
  "core/controller/errors.cpp|#include <QString>|no Qt"
  "core/map/adaptation.cpp|#include \"core/tool.h\"|composition root"
  "core/map/adaptation.h|#include \"core/controller/service_block.h\"|adaptation reaches"
  "core/map/adaptation.cpp|#include \"core/controller/setting_commands.h\"|adaptation reaches"
  "sim/controller.cpp|#include \"ui/main_window.h\"|simulator includes only"
  "core/lang/language_switch.cpp|#include \"core/link/port_session.h\"|knows no link"
)
for row in "${cases[@]}"; do
  IFS='|' read -r file line words <<<"$row"
  rm -rf "$work/src"
  cp -r "$root/src" "$work/src"
  [ -f "$work/src/$file" ] || { echo "no file $file to plant into"; failed=$((failed + 1)); continue; }
  printf '%s\n' "$line" >>"$work/src/$file"
  output="$("$check" "$work/src" 2>&1)"
  status=$?
  if [ $status -ne 1 ] || ! grep -qF "$file" <<<"$output" || ! grep -qF "$words" <<<"$output"; then
    echo "planting '$line' in $file: expected a failure naming it ($words), got status $status:"
    echo "$output"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
