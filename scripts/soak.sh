#!/usr/bin/env bash
# The memory soak: CYCLES garage -> race -> garage cycles in one run of `slipstream sim`, then
# the resident memory after the last cycle must be within 10 % of that after cycle 5 (the first
# cycles fill caches and, under AddressSanitizer, its quarantine of freed memory).
#
#   scripts/soak.sh BINARY CYCLES [SIM OPTIONS...]
#
# Without SIM OPTIONS each cycle races the shortest circuit, one lap against one opponent, and
# goes back to the garage after 20 s in the race scene (countdown included), so that 50 cycles of the sanitizer build take
# about four minutes on two cores. Built with the sanitizers, the binary also fails the soak on
# any memory error, undefined behaviour or leak. Exit 0 when it holds, 1 otherwise.
set -euo pipefail

if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt 5 ]; then
    echo "usage: $0 BINARY CYCLES [SIM OPTIONS...]   (CYCLES: 5 or more)" >&2
    exit 2
fi
binary="$1"
cycles="$2"
shift 2
sim_options=("$@")
[ ${#sim_options[@]} -eq 0 ] && sim_options=(--race 0 --laps 1 --racers 2 --time-limit 20)

# A quarantine of 64 MB is full after the second cycle and still holds the scene just left, so a
# use after free across a scene change is caught; the default 256 MB would still be filling at
# cycle 5 and look like growth.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

output="$(mktemp)"
trap 'rm -f "$output"' EXIT
start=$SECONDS
status=0
"$binary" sim --cycles "$cycles" "${sim_options[@]}" >"$output" || status=$?
elapsed=$((SECONDS - start))
if [ "$status" -ne 0 ]; then
    echo "soak: FAILED: slipstream sim exited with $status after $(grep -c '"cycle"' "$output") of $cycles cycles" >&2
    exit 1
fi

# The resident memory of one cycle's JSON line.
rss_after() {
    sed -n "s/^{\"cycle\": $1, .*\"rssKiB\": \\([0-9]*\\).*$/\\1/p" "$output"
}
first="$(rss_after 5)"
last="$(rss_after "$cycles")"
if [ -z "$first" ] || [ -z "$last" ]; then
    echo "soak: FAILED: no resident memory reported for cycle 5 or cycle $cycles" >&2
    exit 1
fi
grep '"summary"' "$output"
echo "soak: KiB after each cycle: $(sed -n 's/^{"cycle": \([0-9]*\), .*"rssKiB": \([0-9]*\).*$/\1:\2/p' "$output" | tr '\n' ' ')"
change="$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%+.1f", 100 * (b - a) / a }')"
echo "soak: $cycles cycles in ${elapsed}s; resident memory after cycle 5: $first KiB, after cycle $cycles: $last KiB ($change %)"
if ! awk -v a="$first" -v b="$last" 'BEGIN { d = b - a; if (d < 0) d = -d; exit !(d <= 0.1 * a) }'; then
    echo "soak: FAILED: resident memory after cycle $cycles is not within 10 % of that after cycle 5" >&2
    exit 1
fi
