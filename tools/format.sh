#!/usr/bin/env bash
# Formats the tracked C++ sources with clang-format 16 and the repository's .clang-format.
# Usage: tools/format.sh          rewrites what differs
#        tools/format.sh --check  changes nothing; lists what differs and fails if anything does
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-16 || true)"
[ -n "$format" ] || { echo "clang-format-16 is missing (tools/setup.sh installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if [ "${1:-}" = --check ]; then
  bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" "$format" --dry-run 2>&1 | grep -oE '^[^: ]+\.(cpp|h):[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u || true)
  if [ -n "$bad" ]; then
    echo "These files differ from the repository's clang-format style (run tools/format.sh):" >&2
    echo "$bad" >&2
    exit 1
  fi
  echo "Formatting: ${#files[@]} files as clang-format-16 writes them."
else
  printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" "$format" -i
fi
