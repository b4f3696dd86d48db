#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined sanitizers) and runs each for a
# bounded time, starting from the committed seed corpus. New inputs go to a scratch folder, so the
# committed corpus only grows by hand. Usage: scripts/fuzz.sh [SECONDS per target, default 60]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
cmake --preset fuzz -S "$root" >/dev/null
cmake --build "$root/build-fuzz" -j "$(nproc)" --target fuzz_content fuzz_script fuzz_store fuzz_store_file
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
pids=()
for target in content script store store_file; do
  mkdir -p "$scratch/$target"
  cp "$root/fuzz/corpus/$target/"* "$scratch/$target/"
  # Content and scripts go past their depth and length bounds (keys of 32 parts, 256-byte
  # patterns) up to the sizes that crashed before the bounds (a 40,000-part key, 30,000 nested
  # groups); libFuzzer's default of 4 KB stays below those. Store files start from whole SQLite
  # files of a few pages.
  max_len=()
  case "$target" in content|script) max_len=(-max_len=131072) ;; store_file) max_len=(-max_len=65536) ;; esac
  (cd "$scratch" && "$root/build-fuzz/fuzz/fuzz_$target" "${max_len[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$scratch/crash-$target-" "$scratch/$target" >"$scratch/$target.log" 2>&1) &
  pids+=($!)
done
for index in "${!pids[@]}"; do
  target=$(echo content script store store_file | cut -d' ' -f$((index + 1)))
  if wait "${pids[$index]}"; then
    echo "fuzz_$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$target.log" || echo 'ran') — no crash"
  else
    status=1
    echo "fuzz_$target FOUND A CRASH:" >&2
    tail -40 "$scratch/$target.log" >&2
    ls "$scratch"/crash-"$target"-* >&2 || true
  fi
done
exit $status
