#!/usr/bin/env bash
# Frame timing of the windowed game under Xvfb with Mesa's software renderer (llvmpipe):
#   - a 12-car race and free drive at 1280x720 on quality "Medium", and both again on "Low"
#     (which must never be slower); the race's player on autopilot, free drive's on the throttle;
#   - start-up to the first garage frame;
#   - each race scene's load (building the scene, then its first drawn frame).
# Prints the figures and how they compare with the targets. It reports; it is no test, and it
# exits 0 whatever the figures are (non-zero only when a run itself fails).
#
#   scripts/frame-timing.sh [BUILD_DIR]          (default: build-perf, else build)
#
# Environment: SLIPSTREAM_CPUS="0,1" pins every run and the X server to those cores (taskset);
# SLIPSTREAM_RACE_SECONDS (default 40) is the race time after the start and the drive's time;
# SLIPSTREAM_CIRCUIT (default 0Harbour) the race; SLIPSTREAM_SIZE (default 1280x720) the window;
# SLIPSTREAM_LOADS=0 leaves out the scene loads; SLIPSTREAM_LOG_DIR keeps each drive's game log there
# (render scale decisions, the renderer's notes).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-}"
if [[ -z "$build" ]]; then
    build="$root/build-perf"
    [[ -x "$build/slipstream" ]] || build="$root/build"
fi
game="$build/slipstream"
[[ -x "$game" ]] || { echo "frame-timing: no game at $game (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "frame-timing: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

size="${SLIPSTREAM_SIZE:-1280x720}"
circuit="${SLIPSTREAM_CIRCUIT:-0Harbour}"
raceSeconds="${SLIPSTREAM_RACE_SECONDS:-40}"
pin=()
[[ -n "${SLIPSTREAM_CPUS:-}" ]] && pin=(taskset -c "$SLIPSTREAM_CPUS")

work="$(mktemp -d)"
xvfbPid=""
cleanup() {
    [[ -n "$xvfbPid" ]] && kill "$xvfbPid" 2>/dev/null && wait "$xvfbPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections.
exec {displayFd}<> <(:)
"${pin[@]}" Xvfb -displayfd "$displayFd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfbPid=$!
read -r -t 10 -u "$displayFd" displayNumber || { echo "frame-timing: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec {displayFd}<&-
export DISPLAY=":$displayNumber"
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

# Every race fields 12 cars: the shipped content with 12 racers allowed and chosen everywhere.
content="$work/game.toml"
sed -E -e 's/^numberOfRacers *=.*/numberOfRacers = [12, 12, 12, 12, 12]/' \
       -e 's/^racerLimit *=.*/racerLimit     = [12, 12, 12, 12, 12]/' "$root/content/game.toml" >"$content"

# The garage settles a fresh profile's saved data first and applies the stored quality when it
# starts, so each script stores the quality (0 "Low", 1 "Medium") and starts the garage again.
profile="$work/profile"
mkdir -p "$profile"
raceNumber="${circuit%%[!0-9]*}"
# raceScript QUALITY: the garage on that quality, then the race with the player on autopilot.
raceScript() {
    cat <<EOF
wait 0.5
set-pref "Quality" int $1
load Garage
wait 0.5
set-pref "Race Number" int $raceNumber
set-pref "Game Mode" string "SINGLE PLAYER"
load $circuit
expect scene $circuit
wait 5
autopilot on
wait $raceSeconds
EOF
}
# freeDriveScript QUALITY: Coast Town from the garage, down the main street and on at part throttle.
freeDriveScript() {
    cat <<EOF
wait 0.5
set-pref "Quality" int $1
load Garage
wait 0.5
set-pref "Game Mode" string "SINGLE PLAYER"
load "Coast Town"
expect scene "Coast Town"
wait 1
axis Vertical 0.6
wait $raceSeconds
EOF
}

# The "p50"/"p99" of one figure from a --stats line: json KEY p50|p99
json() { sed -E "s/.*\"$1\": \\{\"p50\": ([0-9.]+), \"p99\": ([0-9.]+)\\}.*/\\1 \\2/" | awk -v w="$2" '{ print (w == "p50") ? $1 : $2 }'; }
startup() { sed -E 's/.*"startupMs": ([0-9.]+).*/\1/'; }
frames() { sed -E 's/.*"frames": ([0-9]+).*/\1/'; }
# verdict FIGURE LIMIT: "pass" when FIGURE < LIMIT
verdict() { awk -v f="$1" -v l="$2" 'BEGIN { print (f < l) ? "pass" : "FAIL" }'; }
run() { "${pin[@]}" "$game" --windowed "$size" --profile-dir "$profile" --content "$content" --stats "$@" 2>"$work/game.log" | tail -n 1; }
# The render scale the last run ended at: "Medium" draws the scene at fewer pixels while frames are slow.
renderScale() { { echo "1.000"; sed -nE 's/.*Render scale ([0-9.]+):.*/\1/p' "$work/game.log"; } | tail -n 1; }
scaleChanges() { grep -c "Render scale" "$work/game.log" || true; }

echo "frame-timing: $game, $size, display $DISPLAY, cores ${SLIPSTREAM_CPUS:-all ($(nproc))}"

garage="$(run --frames 30)" || { echo "frame-timing: the garage run failed" >&2; cat "$work/game.log" >&2; exit 1; }
garageStart="$(startup <<<"$garage")"
printf 'garage start-up to the first frame: %8.1f ms  (target < 1500: %s)\n' "$garageStart" "$(verdict "$garageStart" 1500)"

# drive LABEL SCRIPT_FUNCTION QUALITY: one timed run; leaves its p50 in $lastP50.
lastP50=0
drive() {
    "$2" "$3" >"$work/drive.script"
    local result p50 p99
    result="$(run --script "$work/drive.script")" || {
        echo "frame-timing: the $1 run failed" >&2
        cat "$work/game.log" >&2
        exit 1
    }
    [[ -n "${SLIPSTREAM_LOG_DIR:-}" ]] && cp "$work/game.log" "$SLIPSTREAM_LOG_DIR/$3-$2.log"
    p50="$(json frameMs p50 <<<"$result")"
    p99="$(json frameMs p99 <<<"$result")"
    printf '%s, %s, %s frames (garage, load and countdown included):\n' "$1" "$size" "$(frames <<<"$result")"
    printf '  frame   p50 %7.2f ms  (target < 16.7: %s)   p99 %7.2f ms  (target < 33: %s)\n' \
        "$p50" "$(verdict "$p50" 16.7)" "$p99" "$(verdict "$p99" 33)"
    printf '  simulate p50 %6.2f ms  p99 %6.2f ms;  draw p50 %6.2f ms  p99 %6.2f ms\n' \
        "$(json simulateMs p50 <<<"$result")" "$(json simulateMs p99 <<<"$result")" \
        "$(json drawMs p50 <<<"$result")" "$(json drawMs p99 <<<"$result")"
    printf '  work a frame: draw calls p50 %s p99 %s;  triangles p50 %s p99 %s\n' \
        "$(json drawCalls p50 <<<"$result")" "$(json drawCalls p99 <<<"$result")" \
        "$(json triangles p50 <<<"$result")" "$(json triangles p99 <<<"$result")"
    printf '  render scale at the end %s (%s changes)\n' "$(renderScale)" "$(scaleChanges)"
    lastP50="$p50"
}
# notSlower LOW MEDIUM: "pass" when "Low" is no slower than "Medium"
notSlower() { awk -v l="$1" -v m="$2" 'BEGIN { print (l <= m) ? "pass" : "FAIL" }'; }

drive '12-car race, "Medium"' raceScript 1
raceMedium="$lastP50"
drive 'free drive, "Medium"' freeDriveScript 1
freeMedium="$lastP50"
drive '12-car race, "Low"' raceScript 0
printf '  "Low" no slower than "Medium" in the race: %s\n' "$(notSlower "$lastP50" "$raceMedium")"
drive 'free drive, "Low"' freeDriveScript 0
printf '  "Low" no slower than "Medium" in free drive: %s\n' "$(notSlower "$lastP50" "$freeMedium")"

[[ "${SLIPSTREAM_LOADS:-1}" == 0 ]] && exit 0

# A scene named with --scene (quality "Low": no garage ran to apply another) is built at the end
# of the first frame and first drawn by the second. One frame gives the build; of two frames p50
# and p99 are the smaller and the larger, so their sum is the build and the first frame together.
echo "race scene load, 12 racers (the garage's delay aside):"
for scene in 0Harbour 1Canyon 2Docklands 3Coastline 4Summit; do
    built="$(json frameMs p50 <<<"$(run --scene "$scene" --frames 1)")"
    both="$(run --scene "$scene" --frames 2)"
    total="$(awk -v a="$(json frameMs p50 <<<"$both")" -v b="$(json frameMs p99 <<<"$both")" 'BEGIN { printf "%.1f", a + b }')"
    drawn="$(awk -v t="$total" -v b="$built" 'BEGIN { printf "%.1f", t - b }')"
    printf '  %-10s build %7.1f ms + first frame %7.1f ms = %7.1f ms  (target < 500: %s)\n' \
        "$scene" "$built" "$drawn" "$total" "$(verdict "$total" 500)"
done
