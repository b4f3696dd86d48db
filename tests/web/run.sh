#!/usr/bin/env bash
# The web build's checks (scripts/web.sh test; a stage of scripts/test.sh):
#   1. slipstream-node (the WebAssembly build under node) plays `sim --laps 1` and scenario
#      scripts, as the desktop build's tests do, and its real-time factor is set against the
#      native build's;
#   2. headless Chromium shaped like a phone plays the page by taps (browser-test.mjs), tapping
#      where taps.script, played by the native build in the same screen shape, finds the buttons:
#      in landscape (915 x 412) from the garage through a race to the prize, in portrait (412 x 915)
#      the garage.
# Everything each step leaves (screenshots, console log, figures) goes to BUILD/web-test/.
# Usage: tests/web/run.sh [BUILD]   (BUILD: the web build folder, build-web by default; the native
# build-ci/slipstream must be built, as scripts/test.sh does first)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build-web}" && pwd)"
native="$root/build-ci/slipstream"
out="$build/web-test"
web() { "$root/scripts/web.sh" node "$@"; }
rm -rf "$out" && mkdir -p "$out"
[ -x "$native" ] || { echo "web test: $native is missing: build the ci preset first" >&2; exit 1; }

factor() { sed -n 's/.*"simulatedPerWallSecond": \([0-9.]*\).*/\1/p' "$1"; }
echo "-- node: sim --laps 1"
web sim --laps 1 > "$out/node-sim.jsonl" 2> "$out/node-sim.log"
"$native" sim --laps 1 > "$out/native-sim.jsonl" 2> "$out/native-sim.log"
node_factor="$(factor "$out/node-sim.jsonl")"
native_factor="$(factor "$out/native-sim.jsonl")"
ratio="$(awk -v w="$node_factor" -v n="$native_factor" 'BEGIN { printf "%.2f", w / n }')"
echo "   real-time factor: node ${node_factor}x, native ${native_factor}x (${ratio} of native)"
grep -q '"finished": true' "$out/node-sim.jsonl" || { echo "web test: the node sim did not finish its race" >&2; exit 1; }

for script in garage-race-loop garage-customise garage-upgrades; do
  echo "-- node: scenario $script"
  web --headless --culture en-US --script "$root/tests/scenarios/$script.script" > "$out/node-$script.log" 2>&1 ||
    { cat "$out/node-$script.log" >&2; exit 1; }
done

# The phone's two shapes: the landscape one plays everything, the portrait one the garage.
shapes=(915x412 412x915)
for shape in "${shapes[@]}"; do
  echo "-- where to tap (native, $shape under Xvfb)"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$native" --windowed "$shape" --culture en-US --touch \
    --script "$here/taps.script" > "$out/taps-$shape.txt" 2> "$out/taps-$shape.log" ||
    { cat "$out/taps-$shape.log" >&2; exit 1; }
done

# npm fetches puppeteer-core (no browser: it drives Debian's chromium). NodeSource's nodejs package
# brings npm along; Debian's does not, and Debian's npm package needs Debian's nodejs (it would
# replace NodeSource's), so npm is installed from Debian only where node is Debian's own.
ensure_npm() {
  command -v npm >/dev/null && return 0
  if ! dpkg-query -W -f='${Maintainer}' nodejs 2>/dev/null | grep -q Debian; then
    echo "web test: npm is missing and node is not Debian's nodejs: install the npm that comes with it" >&2
    exit 1
  fi
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "web test: npm is missing: installing Debian's npm (node is Debian's nodejs)"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends npm
}

echo "-- headless Chromium, phone-shaped, by taps"
ensure_npm
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server --bind 127.0.0.1 "$port" --directory "$build/web" > "$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break; sleep 0.1; done
for shape in "${shapes[@]}"; do
  (cd "$here" && node browser-test.mjs "http://127.0.0.1:$port/" "$out/browser-$shape" "$out/taps-$shape.txt" "$shape" \
     "$root/scripts/web.sh" node)
done

# Download size: what a browser fetches on the first visit, compressed as a server would.
size() { gzip -9 -c "$build/web/$1" | wc -c; }
total=0
for file in slipstream.wasm slipstream.data slipstream.js index.html slipstream-page.js; do
  total=$((total + $(size "$file")))
done
echo "   download: $((total / 1024)) KiB gzip (wasm $(( $(size slipstream.wasm) / 1024 )) KiB, data $(( $(size slipstream.data) / 1024 )) KiB)"
cat "$out/browser-915x412/figures.json"
echo "web: 4 passed, 0 failed"
