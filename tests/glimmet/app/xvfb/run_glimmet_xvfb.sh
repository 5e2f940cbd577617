#!/usr/bin/env bash
# Glimmet as a user meets it: the program on a virtual X server, typed into with xdotool; a
# screenshot after each step (kept next to OUTPUT as OUTPUT-N-step.png) is probed for ink
# with the editor check's screen_probe:
#   1. the window opens with the sample integral in the formula area;
#   2. an unfinished fraction puts the error into the status bar and keeps the integral on
#      screen; completing it clears the status bar and shows the fraction;
#   3. with live update off the formula stays until Update is pressed.
#   run_glimmet_xvfb.sh GLIMMET SCREEN_PROBE OUTPUT_DIR
set -euo pipefail
program=$1
probe_program=$2
output=$3
mkdir -p "$output"

source "$(dirname "$0")/../../../support/xvfb_session.sh"
xvfb_session 1024x768x24 "$0" "$@"
start_program "$program"

wid=$(xdotool search --sync --onlyvisible --name "Formulant Demo" | head -n 1)
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || true
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")"

# Places in the window, from its layout (the screenshots show them): the formula area right
# of the option pages, the status bar's error panel along the bottom edge, and the text box,
# the Update button and the Live update box in the panel above it.
formula=(426 12 270 200)
status=(110 $((HEIGHT - 20)) 570 18)
text_box=(200 $((HEIGHT - 77)))
update_button=($((WIDTH - 55)) $((HEIGHT - 91)))
live_box=($((WIDTH - 92)) $((HEIGHT - 65)))

step=0
# probe NAME X Y W H: the ink line of screen_probe for a part of the window ("INK SPAN").
probe() {
  local name=$1 x=$(($2 + X)) y=$(($3 + Y)) w=$4 h=$5
  local file
  file=$(printf '%s/glimmet-%d-%s.png' "$output" "$step" "$name")
  # The probe's own verdict asks for a caret, which the display has not: only its counts
  # are read here.
  local line
  line=$("$probe_program" "$file" "$x" "$y" "$w" "$h" 1 2>/dev/null || true)
  echo "$line" | sed -n 's/^screen_probe: \([0-9]*\) dark pixels spanning \([0-9-]*\) pixels.*/\1 \2/p'
}
fail() {
  echo "glimmet xvfb: FAILED: $*" >&2
  exit 1
}
ink_of() { echo "$1" | cut -d' ' -f1; }

# 1. The sample integral.
step=1
first=$(probe formula "${formula[@]}")
echo "step 1: formula ink ${first}"
[ "$(ink_of "$first")" -ge 30 ] || fail "no formula at start"
shown=$(probe status "${status[@]}")
[ "$(ink_of "$shown")" -lt 20 ] || fail "an error at start"

# 2. An unfinished fraction, then the finished one.
step=2
xdotool key --window "$wid" ctrl+a
xdotool type --delay 60 --window "$wid" '\frac{1}{'
sleep 1.2
error=$(probe status "${status[@]}")
kept=$(probe formula "${formula[@]}")
echo "step 2: status ink ${error}, formula ink ${kept}"
[ "$(ink_of "$error")" -ge 30 ] || fail "no error in the status bar"
# No part of the typed command reads on its own: the integral stays as it was.
[ "$kept" = "$first" ] || fail "the formula changed on a text that does not read"
step=3
xdotool type --delay 60 --window "$wid" '2}'
sleep 1.2
cleared=$(probe status "${status[@]}")
fraction=$(probe formula "${formula[@]}")
echo "step 3: status ink ${cleared}, fraction ink ${fraction}"
[ "$(ink_of "$cleared")" -lt 20 ] || fail "the error stayed"
[ "$(ink_of "$fraction")" -ge 10 ] && [ "$fraction" != "$first" ] || fail "no fraction"

# 3. Live update off: typing changes nothing until Update.
step=4
xdotool mousemove --sync $((X + live_box[0])) $((Y + live_box[1])) click 1
sleep 0.5
xdotool mousemove --sync $((X + text_box[0])) $((Y + text_box[1])) click 1
xdotool key --window "$wid" ctrl+a
xdotool type --delay 40 --window "$wid" 'a+b+c+d+e+f+g+h'
sleep 1.2
stale=$(probe formula "${formula[@]}")
echo "step 4: formula ink ${stale} (was ${fraction})"
[ "$(ink_of "$stale")" -eq "$(ink_of "$fraction")" ] || fail "the formula changed without Update"
step=5
xdotool mousemove --sync $((X + update_button[0])) $((Y + update_button[1])) click 1
sleep 1.2
updated=$(probe formula "${formula[@]}")
echo "step 5: formula ink ${updated}"
[ "$(ink_of "$updated")" -ne "$(ink_of "$fraction")" ] || fail "Update did not show the new text"
echo "glimmet xvfb: passed"
