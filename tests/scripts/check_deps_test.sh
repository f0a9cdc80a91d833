#!/usr/bin/env bash
# The dependency check fails, and names the package, when the list it is given
# leaves out one that the build uses (Qt's OpenGL development package, which
# only Qt Charts' CMake package needs).
set -uo pipefail
root="$1"
build="$2"
mapfile -t all < <("$root/scripts/install-deps" --list)
without=()
for p in "${all[@]}"; do [ "$p" = libqt6opengl6-dev ] || without+=("$p"); done
[ ${#without[@]} -lt ${#all[@]} ] || { echo "install-deps no longer names libqt6opengl6-dev"; exit 1; }

output="$("$root/scripts/check-deps" "$build" "${without[@]}" 2>&1)"
status=$?
echo "$output"
[ $status -eq 1 ] || { echo "expected the check to fail, it exited with $status"; exit 1; }
grep -q "libqt6opengl6-dev" <<<"$output" || { echo "the failure does not name libqt6opengl6-dev"; exit 1; }
echo "1 passed, 0 failed"
