#!/usr/bin/env bash
# Serves the browser build (build/web, made by scripts/web.sh) over HTTP.
# Usage: scripts/serve-web.sh [PORT]   (default 8080)
#   GUNWAKE_WEB_HOST: the address to listen on (default 127.0.0.1, this machine only).
#   To try the game on a phone on the same network, listen on this machine's address on
#   that network, e.g. GUNWAKE_WEB_HOST=192.168.1.20, and open
#   http://192.168.1.20:8080/gunwake.html on the phone.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
host=${GUNWAKE_WEB_HOST:-127.0.0.1}
dir=${GUNWAKE_WEB_DIR:-build/web}
[[ -f "$dir/gunwake.html" ]] || { echo "serve-web: no $dir/gunwake.html; run scripts/web.sh first" >&2; exit 1; }
echo "serve-web: http://$host:$port/gunwake.html (Ctrl-C stops)" >&2
# Python's server knows .wasm as application/wasm, which the browser's streaming compile needs.
exec python3 -m http.server "$port" --bind "$host" --directory "$dir"
