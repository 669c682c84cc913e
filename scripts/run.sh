#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the embedded demo site.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" >/dev/null
exec "$build/out/QuorvexClient" "$@"
