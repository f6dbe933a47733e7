#!/bin/bash
# Under Xvfb with a window manager: the game in a window survives another program unmapping and
# mapping its window in a storm (Xlib's default error handler would end it on the first
# BadWindow), then ends cleanly on SIGTERM with exit 143.
# Usage: storm_test.sh GAME X_STORM WINDOW_MANAGER CYCLES ROUNDS
set -u
game=$1 storm=$2 wm=$3 cycles=$4 rounds=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<INNER
#!/bin/bash
$wm >/dev/null 2>&1 &
sleep 0.5
SDL_AUDIODRIVER=dummy "$game" --window 360x640 --settings-dir "$work/settings" > "$work/game.log" 2>&1 &
pid=\$!
sleep 1.5
for round in \$(seq $rounds); do
  "$storm" "Purrkin Wash" $cycles > /dev/null || { echo "no game window"; exit 1; }
  sleep 0.2
  kill -0 \$pid 2>/dev/null || { wait \$pid; echo "the game died in round \$round with exit \$?"; exit 1; }
done
kill -TERM \$pid
wait \$pid
code=\$?
[ \$code -eq 143 ] || { echo "exit \$code after SIGTERM, expected 143"; exit 1; }
echo "survived $rounds x $cycles map/unmap cycles; \$(grep -c 'Window system error' "$work/game.log") error lines logged"
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
code=$?
if [ $code -ne 0 ]; then
  echo "--- game log:"
  tail -20 "$work/game.log"
fi
exit $code
