#!/usr/bin/env bash
# Installs what is missing, builds the optimised client, and starts it on the embedded demo site.
# The build shows its progress on one line; its full output is kept in build/build.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
mkdir -p "$build"
log="$build/build.log"

progress() {
  local line done=0 total=0
  : >"$log"
  printf 'Configuring the build...' >&2
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      done=${BASH_REMATCH[1]}
      total=${BASH_REMATCH[2]}
      printf '\r\033[KBuilding the client: %d/%d (%d%%)' "$done" "$total" $((done * 100 / total)) >&2
    fi
  done
}

if QV_TARGET=QuorvexClient bash "$root/scripts/build.sh" 2>&1 | progress; then
  printf '\r\033[KBuild done. Starting the client.\n' >&2
else
  printf '\r\033[KThe build failed; its output (also in %s):\n' "$log" >&2
  tail -n 60 "$log" >&2
  exit 1
fi
exec "$build/out/QuorvexClient" "$@"
