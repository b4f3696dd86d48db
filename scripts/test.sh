#!/usr/bin/env bash
# Installs what is missing, then:
#   1. builds with warnings as errors and runs every test;
#   2. builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test again, with
#      leak checking (the windowed OpenGL tests, labelled "windowed", run in step 1 only:
#      Mesa's software driver unloads itself with allocations of its own still live, which
#      would bury ours);
#   3. soaks the sanitizer build: 50 garage -> race -> garage cycles of `slipstream sim` with no
#      error or leak, and resident memory after the last within 10 % of that after cycle 5;
#   4. runs each fuzzer for a bounded time (SLIPSTREAM_FUZZ_SECONDS, default 60).
# Between 1 and 2, the web build (scripts/web.sh test): its dependencies from Debian's source
# packages (cached outside the checkout), slipstream-node under node, the page in headless Chromium.
# SLIPSTREAM_QUICK=1 stops after step 1. Tests labelled "slow" (full AI races on every circuit)
# run once, in the plain build only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== build and test (warnings as errors)"
cmake --preset ci -S "$root" >/dev/null
cmake --build "$root/build-ci" -j "$jobs"
ctest --test-dir "$root/build-ci" --output-on-failure -j "$jobs" -LE slow
echo "== the AI racing a full field round every circuit (once, plain build)"
ctest --test-dir "$root/build-ci" --output-on-failure -L slow
echo "== the web build: WebAssembly under node and in headless Chromium shaped like a phone"
if command -v emcc >/dev/null 2>&1; then
  "$root/scripts/web.sh" test
else
  echo "web: skipped: emcc (Debian's emscripten package) is not installed"
fi
[ "${SLIPSTREAM_QUICK:-0}" = "1" ] && exit 0

echo "== build and test with the address and undefined-behaviour sanitizers"
cmake --preset asan -S "$root" >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -LE 'slow|windowed'

echo "== memory soak: 50 garage -> race -> garage cycles with the sanitizers"
"$root/scripts/soak.sh" "$root/build-asan/slipstream" 50

echo "== fuzzing"
"$root/scripts/fuzz.sh" "${SLIPSTREAM_FUZZ_SECONDS:-60}"
