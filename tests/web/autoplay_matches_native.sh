#!/usr/bin/env bash
# The browser build's headless runner (node) plays the Road levels: it must win them all with the
# same results as the native build: the same levels won, limits and coins, and each level's time
# within 2 s of the native one (the two builds' floating point differs in the last bits, and a
# level full of loose rocks carries that into a second of play). Prints both wall times (the
# figures, not a limit).
# Usage: autoplay_matches_native.sh NODE_RUNNER_JS NATIVE_SITECREW CONTENT_DIR
# Exit 77 (skipped) when the native build is not there.
set -uo pipefail
node_runner="$1" native="$2" content="$3"
if [[ ! -x "$native" ]]; then
  echo "no native build at $native: nothing to compare with (skipped)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/native" "$work/web"

start=$(date +%s.%N)
"$native" --content "$content" --data-dir "$work/native" --headless --autoplay road:1-10 \
  >"$work/native.out" 2>&1
native_code=$?
middle=$(date +%s.%N)
node --no-experimental-fetch "$node_runner" --content "$content" --data-dir "$work/web" \
  --headless --autoplay road:1-10 >"$work/web.out" 2>&1
web_code=$?
end=$(date +%s.%N)

results() { grep -E '^road( [0-9]+)?:' "$1"; }
status=0
if [[ $web_code -ne 0 || $native_code -ne 0 ]]; then
  echo "exit codes: native $native_code, web $web_code (both should be 0: every level won)"
  tail -20 "$work/web.out"
  status=1
fi
# The lines without their times must match; the times may differ by up to 2 s.
untimed() { results "$1" | sed -E 's/ in [0-9.]+ s / /'; }
times() { results "$1" | sed -nE 's/^road ([0-9]+): won in ([0-9.]+) s.*/\1 \2/p'; }
if ! diff <(untimed "$work/native.out") <(untimed "$work/web.out"); then
  echo "the result lines differ (< native, > web)"
  status=1
fi
if ! join <(times "$work/native.out" | sort) <(times "$work/web.out" | sort) |
    awk '{ d = $2 - $3; if (d < 0) d = -d; if (d > 2) { print "road " $1 ": " $2 " s native, " $3 " s web"; bad = 1 } } END { exit bad }'; then
  echo "level times differ by more than 2 s"
  status=1
fi
[[ $(results "$work/web.out" | grep -c ': won in') -eq 10 ]] || { echo "not 10 wins"; status=1; }
results "$work/web.out"
awk -v a="$start" -v b="$middle" -v c="$end" \
  'BEGIN { printf "wall time: native %.2f s, node %.2f s (%.2fx)\n", b - a, c - b, (c - b) / (b - a) }'
exit $status
