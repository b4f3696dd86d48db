#!/usr/bin/env bash
# The web build: Slipstream compiled to WebAssembly with Emscripten, from the same sources.
#   scripts/web.sh [build]        dependencies (scripts/web-deps.sh, cached), then build-web/:
#                                 web/ (the page: index.html, slipstream.js/.wasm/.data, ...)
#                                 and slipstream-node.js (the headless game under node)
#   scripts/web.sh serve [PORT]   builds, then serves the page on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh node ARGS...   runs slipstream-node with the game's command line
#                                 (e.g. `node --headless sim --laps 1`)
#   scripts/web.sh test           builds, then the node checks and the browser test (tests/web)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-web"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Emscripten's JavaScript passes need Debian's acorn

build_web() {
  local prefix
  prefix="$("$root/scripts/web-deps.sh" --print-prefix)"
  cmake --preset web -S "$root" -DSLIPSTREAM_WEB_DEPS="$prefix" >/dev/null
  cmake --build "$build" -j "${SLIPSTREAM_WEB_JOBS:-3}"
}

# The culture data slipstream-node reads from the dependency cache (the page has it packed).
icu_data() {
  local prefix
  prefix="$(sed -n "s/^SLIPSTREAM_WEB_DEPS:FILEPATH=//p" "$build/CMakeCache.txt")"
  echo "$(sed -n 's/^set(SLIPSTREAM_WEB_ICU "\(.*\)")$/\1/p' "$prefix")/share/icu"
}

run_node() {
  ICU_DATA="$(icu_data)" node "$build/slipstream-node.js" "$@"
}

case "${1:-build}" in
  build) build_web ;;
  serve)
    build_web
    port="${2:-8080}"
    echo "Slipstream: http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 "$port" --directory "$build/web"
    ;;
  node) shift; run_node "$@" ;;
  test)
    build_web
    "$root/tests/web/run.sh" "$build"
    ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | node ARGS... | test]" >&2; exit 2 ;;
esac
