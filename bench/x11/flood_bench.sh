#!/bin/bash
# Input flood against the game in a window (Xvfb + openbox): RATE pointer events a second
# (moves, a click every eighth) for SECONDS. Prints the longest pause in drawing during and
# after the flood, the resident memory before, at its peak and after, and how long SIGTERM
# takes to end the game in the middle of a second flood.
# Usage: flood_bench.sh GAME X_FLOOD SWAP_LOG_SO [SECONDS] [RATE]
set -u
game=$(realpath "$1") flood=$(realpath "$2") shim=$(realpath "$3") seconds=${4:-10} rate=${5:-130000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<INNER
#!/bin/bash
openbox >/dev/null 2>&1 &
sleep 0.5
rss() { awk '/^'\$2':/ {print int(\$2/1024)}' /proc/\$1/status; }
start() {
  LD_PRELOAD="$shim" SWAP_LOG="$work/swaps-\$1" SDL_AUDIODRIVER=dummy "$game" --window 360x640 --wave 0 \\
    --settings-dir "$work/settings-\$1" > "$work/game-\$1.log" 2>&1 &
  pid=\$!
  sleep 2
}
gaps() {  # the longest pause between two drawn frames in [from, to)
  awk -v from=\$2 -v to=\$3 '\$1 >= from && \$1 < to { if (last && \$1 - last > worst) worst = \$1 - last; last = \$1 }
    END { printf "%.0f ms", worst * 1000 }' "$work/swaps-\$1"
}
now() { awk '{print \$1}' /proc/uptime; }

start a
before=\$(rss \$pid VmRSS)
t0=\$(now)
"$flood" "Purrkin Wash" $seconds $rate
t1=\$(now)
sleep 5
t2=\$(now)
after=\$(rss \$pid VmRSS)
peak=\$(rss \$pid VmHWM)
frames=\$(awk -v from=\$t0 -v to=\$t1 '\$1 >= from && \$1 < to' "$work/swaps-a" | wc -l)
later=\$(awk -v from=\$t1 -v to=\$t2 '\$1 >= from && \$1 < to' "$work/swaps-a" | wc -l)
echo "flood: $rate events/s for $seconds s"
echo "frames drawn during the flood: \$frames (\$(awk -v f=\$frames -v s=$seconds 'BEGIN{printf "%.0f", f/s}') a second)"
echo "frames drawn in the 5 s after it: \$later"
echo "longest pause in drawing: during the flood \$(gaps a \$t0 \$t1), in the 5 s after \$(gaps a \$t1 \$t2)"
echo "resident memory: before \$before MB, peak \$peak MB, 5 s after \$after MB"
kill -TERM \$pid; wait \$pid

start b
"$flood" "Purrkin Wash" $seconds $rate > /dev/null &
sleep \$(awk -v s=$seconds 'BEGIN{print s / 2}')
t3=\$(now)
kill -TERM \$pid
wait \$pid
code=\$?
t4=\$(now)
echo "SIGTERM in the middle of a flood: exit \$code after \$(awk -v a=\$t3 -v b=\$t4 'BEGIN{printf "%.0f", (b - a) * 1000}') ms"
wait
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
